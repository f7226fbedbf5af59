#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/TextStyle.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

typedef struct _TTF_Font TTF_Font;

// Opens fonts on demand and keeps each rendered string as a white texture (tinted when drawn), so a
// label that stays the same costs one lookup per frame. Strings unused for EVICT_AFTER_FRAMES frames are
// dropped. A font that cannot be opened is reported once through the development log and lastError(),
// and its texts draw nothing.
class FontCache {
public:
    static constexpr const char* DEFAULT_REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int EVICT_AFTER_FRAMES = 180;
    static constexpr int MAX_PIXEL_SIZE = 512;

    // A rendered string: size in pixels of the texture, which may be null for an empty string.
    struct Text {
        Texture* texture = nullptr;
        Vector2 size;
    };

    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    void SetFontPath(FontStyle style, std::string path);
    const std::string& fontPath(FontStyle style) const { return paths_[Index(style)]; }
    // Opens both fonts; on failure returns false with a message that names the missing file.
    bool Verify(std::string& error);
    const std::string& lastError() const { return lastError_; }

    // Null when the font is missing. pixelSize is clamped to 1..MAX_PIXEL_SIZE.
    const Text* Get(std::string_view text, FontStyle style, int pixelSize, TextAlign align, int wrapWidth);
    // Called once per drawn frame; drops strings that were not used for a while.
    void EndFrame();
    size_t cachedCount() const { return entries_.size(); }

private:
    struct Entry {
        Text text;
        std::unique_ptr<Texture> texture;
        int64_t lastUsed = 0;
    };

    static size_t Index(FontStyle style) { return style == FontStyle::Bold ? 1 : 0; }
    TTF_Font* Font(FontStyle style, int pixelSize);
    bool Render(std::string_view text, TTF_Font* font, TextAlign align, int wrapWidth, Entry& entry);
    void CloseFonts();

    std::array<std::string, 2> paths_;
    std::array<bool, 2> failed_{};
    std::map<std::pair<size_t, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    std::string lastError_;
    int64_t frame_ = 0;
    bool ttfStarted_ = false;
};
