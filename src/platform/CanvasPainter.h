#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "platform/CanvasFit.h"
#include "platform/Color.h"
#include "platform/FontCache.h"
#include "platform/Rect.h"
#include "platform/RenderBackend.h"
#include "platform/Sprite.h"
#include "platform/TextStyle.h"
#include "platform/Vector2.h"

// Draws in canvas coordinates (origin top-left, y down, see CanvasFit) onto the backend, converting to
// output pixels. The world pass and every overlay draw through one of these; drawing is clipped to the
// canvas area and to any pushed clip rectangles.
class CanvasPainter {
public:
    static constexpr int MAX_CLIP_DEPTH = 16;

    CanvasPainter(const std::shared_ptr<RenderBackend>& backend, const CanvasFit& fit, FontCache& fonts);
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;
    ~CanvasPainter();

    const CanvasFit& fit() const { return fit_; }
    // False headless: callers may skip work whose only purpose is drawing.
    bool drawsPixels() const { return backend_->drawsPixels(); }

    void FillRect(const Rect& area, const Color& color);
    void DrawLine(const Vector2& from, const Vector2& to, float width, const Color& color);
    // The sprite's pivot lands on pivotPoint; size is in canvas units; angle turns it counter-clockwise
    // as seen, in degrees.
    void DrawSprite(const Sprite& sprite, const Vector2& pivotPoint, const Vector2& size, float angle,
                    bool flipX, bool flipY, const Color& tint);
    // Stretched over the area, ignoring the pivot.
    void DrawSprite(const Sprite& sprite, const Rect& area, const Color& tint);
    // Part of a texture (texture pixels, origin top-left) stretched over the area; for sliced panels.
    void DrawTextureRegion(Texture& texture, const Rect& source, const Rect& area, const Color& tint);
    // The text box's point at `pivot` (fractions of its size from its top-left corner) lands on position.
    void DrawText(std::string_view text, const TextStyle& style, const Vector2& position,
                  const Vector2& pivot, const Color& color);
    // Size in canvas units; independent of the window size, so layout is the same in every host.
    Vector2 MeasureText(std::string_view text, const TextStyle& style);
    // Vertex positions are canvas coordinates and are converted in place.
    void DrawGeometry(Texture* texture, std::span<RenderBackend::Vertex> vertices,
                      std::span<const int> indices);

    // A factor that the canvas's labels apply to their sizes before they fit their boxes; drawing
    // itself does not read it.
    float textScale() const { return textScale_; }
    void SetTextScale(float scale) { textScale_ = scale; }

    // Clips nest: each one is intersected with the enclosing one. Extra levels beyond MAX_CLIP_DEPTH
    // keep the deepest clip.
    void PushClip(const Rect& area);
    void PopClip();

private:
    void ApplyClip();

    const std::shared_ptr<RenderBackend>& backend_;
    const CanvasFit& fit_;
    FontCache& fonts_;
    std::array<Rect, MAX_CLIP_DEPTH> clips_;
    int clipDepth_ = 1;
    int overflow_ = 0;
    float textScale_ = 1.0f;
};
