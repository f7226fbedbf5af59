/*
 * Turns strings into textures through SDL_ttf and caches both the fonts and the results. Get()
 * builds a key from style, size, alignment, wrap width and text; on a miss it opens the font if
 * needed, renders the string and stores the entry. EndFrame() advances the frame counter that
 * stamps each use and periodically drops stale entries. SetFontPath() empties both caches.
 */
#include "platform/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/DebugCustom.h"

namespace {
constexpr int64_t EVICTION_SCAN_EVERY = 60;

void AppendNumber(std::string& out, int value) {
    // Sixteen characters hold any 32-bit int, which needs at most eleven with its sign, so the
    // conversion result needs no check.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
    out.push_back('|');
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

FontCache::FontCache() : paths_{DEFAULT_REGULAR_FONT, DEFAULT_BOLD_FONT} {}

FontCache::~FontCache() {
    entries_.clear();
    // Fonts must be closed while the library is still running, hence before TTF_Quit.
    CloseFonts();
    if (ttfStarted_) TTF_Quit();
}

void FontCache::SetFontPath(FontStyle style, std::string path) {
    paths_[Index(style)] = std::move(path);
    // Gives the style another chance after an earlier failure.
    failed_[Index(style)] = false;
    // Keys hold the style but not the path, so old entries would otherwise be served for the new
    // font.
    entries_.clear();
    CloseFonts();
}

void FontCache::CloseFonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

bool FontCache::Verify(std::string& error) {
    error.clear();
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        // The opened fonts stay in the cache. A style that has already failed is not tried again
        // here until SetFontPath resets it.
        if (Font(style, 16) != nullptr) continue;
        if (!error.empty()) error += "; ";
        error += "cannot open font file '" + fontPath(style) + "'";
    }
    return error.empty();
}

TTF_Font* FontCache::Font(FontStyle style, int pixelSize) {
    size_t index = Index(style);
    auto found = fonts_.find({index, pixelSize});
    if (found != fonts_.end()) return found->second;
    // The flag covers the whole style, but sizes opened before the failure are still found above.
    if (failed_[index]) return nullptr;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            // Without the library neither style can open, so both are marked and the error is
            // logged once.
            failed_ = {true, true};
            lastError_ = std::string("cannot start the font library: ") + TTF_GetError();
            DebugCustom::LogError(lastError_);
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* font = TTF_OpenFont(paths_[index].c_str(), pixelSize);
    if (font == nullptr) {
        // Remembered so a missing file is reported once, not retried on every draw.
        failed_[index] = true;
        lastError_ = "cannot open font file '" + paths_[index] + "': " + TTF_GetError();
        DebugCustom::LogError(lastError_);
        return nullptr;
    }
    fonts_.emplace(std::make_pair(index, pixelSize), font);
    return font;
}

const FontCache::Text* FontCache::Get(std::string_view text, FontStyle style, int pixelSize, TextAlign align,
                                      int wrapWidth) {
    // Clamping before the key is built lets out-of-range requests share one entry: sizes 0 and 1
    // give the same key.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    wrapWidth = std::max(wrapWidth, 0);
    // The key buffer is reused, so looking up a known string allocates nothing.
    key_.clear();
    AppendNumber(key_, static_cast<int>(Index(style)));
    AppendNumber(key_, pixelSize);
    AppendNumber(key_, static_cast<int>(align));
    AppendNumber(key_, wrapWidth);
    // The text goes last, after four numbers each closed by a bar, so bars or digits inside it
    // cannot make two requests collide.
    key_.append(text);
    auto found = entries_.find(key_);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.text;
    }
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) return nullptr;
    Entry entry;
    entry.lastUsed = frame_;
    // A string that fails to render is kept as an empty entry, so it is not retried every frame.
    Render(text, font, align, wrapWidth, entry);
    // Map elements keep their address when others are added, so the pointer holds until this entry
    // is evicted or SetFontPath clears the cache.
    return &entries_.emplace(key_, std::move(entry)).first->second.text;
}

bool FontCache::Render(std::string_view text, TTF_Font* font, TextAlign align, int wrapWidth, Entry& entry) {
    if (text.empty()) return true;
    std::string terminated(text);
    // Alignment is a setting of the shared font, so it is set again before each rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), SDL_Color{255, 255, 255, 255}, wrapWidth);
    if (rendered == nullptr) {
        DebugCustom::LogWarning(std::string("FontCache: cannot render text: ") + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        DebugCustom::LogWarning(std::string("FontCache: cannot convert text pixels: ") + SDL_GetError());
        return false;
    }
    Image image(rgba->w, rgba->h);
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may exceed its width times four.
        std::memcpy(image.At(0, y), source + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_FreeSurface(rgba);
    entry.text.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    entry.texture = std::make_unique<Texture>(std::move(image));
    // The texture lives on the heap, so this pointer stays right when the entry is moved into the
    // map.
    entry.text.texture = entry.texture.get();
    return true;
}

void FontCache::EndFrame() {
    ++frame_;
    if (frame_ % EVICTION_SCAN_EVERY != 0) return;
    // Scans come every 60 frames, so an entry goes 181 to 240 frames after its last use: at frame
    // 240, one last used at 59 is dropped and one used at 60 stays.
    std::erase_if(entries_,
                  [this](const auto& item) { return item.second.lastUsed < frame_ - EVICT_AFTER_FRAMES; });
}
