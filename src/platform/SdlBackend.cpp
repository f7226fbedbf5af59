/*
 * Draws textured quads, rectangles, lines and triangles through one SDL renderer, whose target is
 * either a window or a surface in memory. The two Create functions acquire the SDL objects and
 * give back what they took when a later step fails; once constructed, the backend owns them and
 * its destructor releases them. A frame runs from BeginFrame, which lifts the clip and clears,
 * through the drawing calls to Present. Textures are reached through handles that Find resolves,
 * and the drawing calls share clipEmpty_, which turns them into no-ops while the clip has no area.
 */
#include "platform/SdlBackend.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// SDL counts initialisations per subsystem, so every SDL_QuitSubSystem here passes this same set
// to balance the one SDL_InitSubSystem.
constexpr Uint32 VIDEO_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// The window opens at this share of the display height, in the canvas's portrait shape.
constexpr float WINDOW_HEIGHT_SHARE = 0.85f;
// The fallback and the minimum size both keep the 720 by 1280 shape: 450/800 and 180/320 are each
// 0.5625.
constexpr int FALLBACK_WINDOW_WIDTH = 450;
constexpr int FALLBACK_WINDOW_HEIGHT = 800;
constexpr int MIN_WINDOW_WIDTH = 180;
constexpr int MIN_WINDOW_HEIGHT = 320;
// Thinner lines use the renderer's own one-pixel line.
constexpr float THIN_LINE_WIDTH = 1.5f;

// Clamping first makes values outside 0..1 saturate rather than wrap in the cast: 1.2 gives 255.
// Halves round up, so 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Measures display 0. With 1000 usable rows the height is 850 and the width 850 * 720 / 1280 =
// 478; on tall displays the size stops at 720 by 1280.
void InitialWindowSize(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        width = FALLBACK_WINDOW_WIDTH;
        height = FALLBACK_WINDOW_HEIGHT;
        return;
    }
    height = std::min(1280, static_cast<int>(static_cast<float>(usable.h) * WINDOW_HEIGHT_SHARE));
    // Multiply before dividing: in integers, 720 / 1280 on its own would be 0.
    width = height * 720 / 1280;
}

// A failed query does not stop creation; the name just becomes "unknown".
std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}
}  // namespace

// Each failure path copies SDL_GetError into `error` before cleaning up, since the cleanup calls
// may change SDL's message, and then releases in reverse order of creation. On success the
// subsystem reference passes to the backend, whose destructor drops it.
std::unique_ptr<SdlBackend> SdlBackend::CreateWindowed(std::string& error) {
    if (SDL_InitSubSystem(VIDEO_SUBSYSTEMS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Read when textures are created: sprites scale smoothly instead of blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int width = 0;
    int height = 0;
    InitialWindowSize(width, height);
    SDL_Window* window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(VIDEO_SUBSYSTEMS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback does not ask for vsync, so Present cannot be relied on to pace the
    // loop to the display.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(VIDEO_SUBSYSTEMS);
        return nullptr;
    }
    // Plain `new`, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, nullptr, renderer));
}

// Starts no SDL subsystem, which is why the destructor calls SDL_QuitSubSystem only when there is
// a window.
std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot draw offscreen: the size must be positive";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(nullptr, surface, renderer));
}

// Takes ownership of everything passed in. Both callers give a valid renderer and exactly one of
// window and surface, and a null window is what marks the backend as offscreen.
SdlBackend::SdlBackend(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer), rendererName_(RendererName(renderer)) {
    // SDL's default draw mode overwrites the target; blending makes the alpha of filled rectangles
    // and thin lines count.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Textures go first, because destroying the renderer frees its textures too and would leave these
// pointers dangling. The surface or window goes after the renderer that draws to it. Slots emptied
// by DestroyTexture are null and are skipped.
SdlBackend::~SdlBackend() {
    for (SDL_Texture* texture : textures_) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(VIDEO_SUBSYSTEMS);
    }
}

// Offscreen it returns with both flags false and leaves SDL's event queue untouched.
SdlBackend::PollResult SdlBackend::PollEvents(const EventHandler& onEvent) {
    PollResult result;
    if (window_ == nullptr) return result;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Closing the last window makes SDL send both a window close and a quit event; either sets
        // the flag, and setting it twice changes nothing. The handler still receives these events
        // afterwards.
        if (event.type == SDL_QUIT) result.closeRequested = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) result.closeRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.resized = true;
        }
        if (onEvent) onEvent(event);
    }
    return result;
}

// Scales each axis by output pixels per window point: in a window 450 points wide with 900 pixels
// of output, x = 100 becomes 200. A window without size returns the point unchanged, which avoids
// dividing by zero.
Vector2 SdlBackend::WindowPointToPixels(const Vector2& point) const {
    if (window_ == nullptr) return point;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    Vector2 pixels = outputSize();
    if (pointsWide <= 0 || pointsHigh <= 0) return point;
    return {point.x * pixels.x / static_cast<float>(pointsWide),
            point.y * pixels.y / static_cast<float>(pointsHigh)};
}

Vector2 SdlBackend::outputSize() const {
    // Starting from zero makes a failed query read as an empty output.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Returns a handle one above the slot index, reusing the most recently freed slot first. With
// handles 1 and 2 in use the next is 3, but after destroying 2 the next is 2 again, so a destroyed
// handle must not be kept: it may come to mean another picture.
RenderBackend::TextureId SdlBackend::CreateTexture(const Image& image) {
    if (image.empty()) return NO_TEXTURE;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (texture == nullptr) return NO_TEXTURE;
    // The pitch is in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (!freeTextures_.empty()) {
        TextureId id = freeTextures_.back();
        freeTextures_.pop_back();
        textures_[id - 1] = texture;
        return id;
    }
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size());
}

// Unknown and already destroyed handles do nothing, so no handle can enter the free list twice.
void SdlBackend::DestroyTexture(TextureId id) {
    SDL_Texture* texture = Find(id);
    if (texture == nullptr) return;
    SDL_DestroyTexture(texture);
    textures_[id - 1] = nullptr;
    freeTextures_.push_back(id);
}

// Valid handles run from 1 to textures_.size(). Null covers NO_TEXTURE, handles out of range and
// freed slots alike.
SDL_Texture* SdlBackend::Find(TextureId id) const {
    return id == NO_TEXTURE || id > textures_.size() ? nullptr : textures_[id - 1];
}

// The colour stays in the renderer until the next call, so each user sets it right before drawing.
void SdlBackend::SetDrawColor(const Color& color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlBackend::BeginFrame(const Color& clear) {
    // Also resets clipEmpty_; otherwise an empty clip left by the previous frame would suppress
    // this frame's drawing.
    SetClip(nullptr);
    SetDrawColor(clear);
    SDL_RenderClear(renderer_);
}

void SdlBackend::SetClip(const Rect* area) {
    if (area == nullptr) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds the edges and not the size, so areas that share an edge meet without a gap. An area
    // from 0.4 to 10.8 covers pixels 0 to 11, and a neighbour starting at 10.8 begins at 11;
    // rounding the width of 10.4 to 10 would leave a column between them.
    int x0 = static_cast<int>(std::lround(area->x));
    int y0 = static_cast<int>(std::lround(area->y));
    SDL_Rect clip{x0, y0, static_cast<int>(std::lround(area->xMax())) - x0,
                  static_cast<int>(std::lround(area->yMax())) - y0};
    // SDL reads an empty clip as no clip at all, so an empty one is kept here instead.
    clipEmpty_ = clip.w <= 0 || clip.h <= 0;
    // For an empty clip SDL keeps its previous rectangle, which does not matter because the
    // drawing calls return early until SetClip runs again.
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlBackend::DrawQuad(const Quad& quad) {
    SDL_Texture* texture = Find(quad.texture);
    if (texture == nullptr || clipEmpty_) return;
    SDL_Color tint = ToSdl(quad.tint);
    // Tint and alpha are state of the texture and outlast this call, so they are set for each
    // quad, even an untinted one.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // SDL takes the source in whole texels, hence the rounding; the destination stays in floats so
    // that sprites can move by fractions of a pixel.
    SDL_Rect source{
        static_cast<int>(std::lround(quad.source.x)), static_cast<int>(std::lround(quad.source.y)),
        static_cast<int>(std::lround(quad.source.width)), static_cast<int>(std::lround(quad.source.height))};
    SDL_FRect dest{quad.dest.x, quad.dest.y, quad.dest.width, quad.dest.height};
    SDL_FPoint origin{quad.origin.x, quad.origin.y};
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &source, &dest, quad.angle, &origin,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::FillRect(const Rect& area, const Color& color) {
    if (clipEmpty_) return;
    SetDrawColor(color);
    SDL_FRect rect{area.x, area.y, area.width, area.height};
    SDL_RenderFillRectF(renderer_, &rect);
}

// Thin lines go to SDL directly; wider ones become a rectangle of two triangles centred on the
// line.
void SdlBackend::DrawLine(const Vector2& from, const Vector2& to, float width, const Color& color) {
    if (clipEmpty_) return;
    if (width <= THIN_LINE_WIDTH) {
        SetDrawColor(color);
        SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
        return;
    }
    Vector2 along = (to - from).Normalized();
    // Without a direction there is no side to widen towards, so nothing is drawn.
    if (along.SqrMagnitude() == 0.0f) return;
    // From (0,0) to (10,0) with width 4, `side` is (0,2) and the corners are (0,2), (10,2),
    // (10,-2) and (0,-2). The two triangles share the diagonal between corners 0 and 2.
    Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f);
    std::array<Vertex, 4> corners{
        {{from + side, color, {}}, {to + side, color, {}}, {to - side, color, {}}, {from - side, color, {}}}};
    static constexpr std::array<int, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};
    DrawGeometry(NO_TEXTURE, corners.data(), 4, QUAD_INDICES.data(), 6);
}

void SdlBackend::DrawGeometry(TextureId textureId, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    if (clipEmpty_ || vertices == nullptr || vertexCount <= 0) return;
    SDL_Texture* texture = Find(textureId);
    // NO_TEXTURE means plain coloured triangles, but a handle that no longer resolves draws
    // nothing instead of appearing untextured.
    if (textureId != NO_TEXTURE && texture == nullptr) return;
    if (texture != nullptr) {
        // Clears the tint an earlier DrawQuad may have left on this texture; here the vertices
        // carry the colour.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // The scratch vector keeps its capacity between calls, so repeated draws of similar size do
    // not allocate.
    vertexScratch_.resize(static_cast<size_t>(vertexCount));
    for (size_t i = 0; i < vertexScratch_.size(); ++i) {
        const Vertex& v = vertices[i];
        vertexScratch_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    // With null indices SDL takes the vertices in order, three per triangle.
    SDL_RenderGeometry(renderer_, texture, vertexScratch_.data(), vertexCount, indices,
                       indices ? indexCount : 0);
}

// SDL treats the back buffer as invalid after presenting, so ReadPixels belongs before this call
// and the next frame has to start with a clear.
void SdlBackend::Present() {
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::ReadPixels(Image& out, std::string& error) {
    Vector2 size = outputSize();
    // Reads into a local image and moves it to `out` only on success, so a failure leaves the
    // caller's image as it was.
    Image frame(static_cast<int>(size.x), static_cast<int>(size.y));
    if (frame.empty()) {
        error = "cannot read the frame: the output is empty";
        return false;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(),
                             frame.width * 4) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    out = std::move(frame);
    return true;
}
