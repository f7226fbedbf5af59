/*
 * Turns drawing calls in canvas units into backend calls in window pixels. Positions go through
 * fit_, and a draw whose texture yields no backend id is dropped. Clips form a stack, also in
 * window pixels, with the canvas area at the bottom and the top entry set on the backend. Each
 * PushClip needs its PopClip. The backend pointer, fit and font cache are held by reference, so
 * they must outlive the painter.
 */
#include "platform/CanvasPainter.h"

#include <algorithm>
#include <cmath>

namespace {
// Rectangles that do not meet give zero size, not a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width max(0, -10) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax());
    float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int PixelSize(float canvasSize, float scale) {
    return static_cast<int>(std::lround(canvasSize * scale));
}

// Shadows sit this fraction of the em size down and right of the text.
constexpr float SHADOW_OFFSET = 0.06f;
}  // namespace

CanvasPainter::CanvasPainter(const std::shared_ptr<RenderBackend>& backend, const CanvasFit& fit,
                             FontCache& fonts)
    : backend_(backend), fit_(fit), fonts_(fonts) {
    // clipDepth_ starts at 1 to count this entry, so ApplyClip has a rectangle to set even before
    // the first PushClip.
    clips_[0] = fit_.canvasArea();
    ApplyClip();
}

CanvasPainter::~CanvasPainter() {
    // The backend was last given the address of an entry in clips_, which ends with this painter.
    backend_->SetClip(nullptr);
}

void CanvasPainter::FillRect(const Rect& area, const Color& color) {
    backend_->FillRect(fit_.CanvasToWindow(area), color);
}

void CanvasPainter::DrawLine(const Vector2& from, const Vector2& to, float width, const Color& color) {
    backend_->DrawLine(fit_.CanvasToWindow(from), fit_.CanvasToWindow(to), width * fit_.scale(), color);
}

void CanvasPainter::DrawSprite(const Sprite& sprite, const Vector2& pivotPoint, const Vector2& size,
                               float angle, bool flipX, bool flipY, const Color& tint) {
    if (!sprite.valid()) return;
    RenderBackend::TextureId id = sprite.texture->Resolve(backend_);
    if (id == RenderBackend::NO_TEXTURE) return;
    Vector2 outSize = size * fit_.scale();
    // The pivot is measured from the bottom-left; the quad's origin from the top-left of what is seen.
    float originX = (flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x) * outSize.x;
    // For a 100 by 200 pixel sprite with pivot (0.25, 0), the origin is (25, 200). flipX makes it
    // (75, 200), and flipY moves it to the top edge, so the same spot of the picture stays on
    // pivotPoint.
    float originY = (flipY ? sprite.pivot.y : 1.0f - sprite.pivot.y) * outSize.y;
    Vector2 at = fit_.CanvasToWindow(pivotPoint);
    RenderBackend::Quad quad;
    quad.texture = id;
    quad.source = sprite.rect;
    quad.dest = {at.x - originX, at.y - originY, outSize.x, outSize.y};
    quad.origin = {originX, originY};
    // The quad's angle runs opposite to the counter-clockwise angle that callers pass.
    quad.angle = -angle;
    quad.flipX = flipX;
    quad.flipY = flipY;
    quad.tint = tint;
    backend_->DrawQuad(quad);
}

void CanvasPainter::DrawSprite(const Sprite& sprite, const Rect& area, const Color& tint) {
    if (sprite.valid()) DrawTextureRegion(*sprite.texture, sprite.rect, area, tint);
}

void CanvasPainter::DrawTextureRegion(Texture& texture, const Rect& source, const Rect& area,
                                      const Color& tint) {
    RenderBackend::TextureId id = texture.Resolve(backend_);
    if (id == RenderBackend::NO_TEXTURE) return;
    RenderBackend::Quad quad;
    quad.texture = id;
    quad.source = source;
    quad.dest = fit_.CanvasToWindow(area);
    quad.tint = tint;
    backend_->DrawQuad(quad);
}

void CanvasPainter::DrawText(std::string_view text, const TextStyle& style, const Vector2& position,
                             const Vector2& pivot, const Color& color) {
    // Returns before the font cache is asked, so a headless run renders no text here.
    if (text.empty() || !backend_->drawsPixels()) return;
    float scale = fit_.scale();
    // Rendered at the window's pixel size rather than stretched from canvas size, so
    // rendered->size is already in window pixels and is not scaled again below.
    const FontCache::Text* rendered = fonts_.Get(text, style.font, PixelSize(style.size, scale), style.align,
                                                 PixelSize(style.wrapWidth, scale));
    if (rendered == nullptr || rendered->texture == nullptr) return;
    RenderBackend::TextureId id = rendered->texture->Resolve(backend_);
    if (id == RenderBackend::NO_TEXTURE) return;
    Vector2 at = fit_.CanvasToWindow(position);
    RenderBackend::Quad quad;
    quad.texture = id;
    quad.source = {0.0f, 0.0f, rendered->size.x, rendered->size.y};
    // Whole pixels keep glyphs crisp.
    quad.dest = {std::round(at.x - pivot.x * rendered->size.x), std::round(at.y - pivot.y * rendered->size.y),
                 rendered->size.x, rendered->size.y};
    if (style.shadow.a > 0.0f) {
        // At least one pixel, so that small text keeps a visible shadow: at scale 1, size 40 gives
        // 2.4, rounded to 2, while size 5 gives 0.3, which rounds to 0 and is raised to 1.
        float offset = std::max(1.0f, std::round(style.size * scale * SHADOW_OFFSET));
        RenderBackend::Quad shadow = quad;
        shadow.dest.x += offset;
        shadow.dest.y += offset;
        // Multiplied by the text's alpha so that the shadow fades with it. The shadow is drawn
        // first, to lie beneath the text.
        shadow.tint = style.shadow.WithAlpha(style.shadow.a * color.a);
        backend_->DrawQuad(shadow);
    }
    quad.tint = color;
    backend_->DrawQuad(quad);
}

Vector2 CanvasPainter::MeasureText(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    // At scale 1 a pixel equals a canvas unit. There is no drawsPixels check, so layout can
    // measure headless too.
    const FontCache::Text* rendered = fonts_.Get(text, style.font, PixelSize(style.size, 1.0f), style.align,
                                                 PixelSize(style.wrapWidth, 1.0f));
    return rendered == nullptr ? Vector2{} : rendered->size;
}

void CanvasPainter::DrawGeometry(Texture* texture, std::span<RenderBackend::Vertex> vertices,
                                 std::span<const int> indices) {
    if (vertices.empty() || !backend_->drawsPixels()) return;
    // A null texture means untextured geometry and still draws; a given texture that does not
    // resolve drops the call.
    RenderBackend::TextureId id = RenderBackend::NO_TEXTURE;
    if (texture != nullptr) {
        id = texture->Resolve(backend_);
        if (id == RenderBackend::NO_TEXTURE) return;
    }
    // Changes the caller's buffer, so vertices must be filled in again before another call or they
    // would be converted twice.
    for (RenderBackend::Vertex& v : vertices) v.position = fit_.CanvasToWindow(v.position);
    backend_->DrawGeometry(id, vertices.data(), static_cast<int>(vertices.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void CanvasPainter::PushClip(const Rect& area) {
    // The canvas area takes one of the 16 entries, so 15 pushes fit. The 16th is only counted in
    // overflow_, which lets its PopClip undo the count without removing a real clip.
    if (clipDepth_ == MAX_CLIP_DEPTH) {
        ++overflow_;
        return;
    }
    clips_[static_cast<size_t>(clipDepth_)] =
        Intersect(clips_[static_cast<size_t>(clipDepth_ - 1)], fit_.CanvasToWindow(area));
    ++clipDepth_;
    ApplyClip();
}

void CanvasPainter::PopClip() {
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    // The canvas area is never popped, even by a surplus PopClip.
    if (clipDepth_ <= 1) return;
    --clipDepth_;
    ApplyClip();
}

void CanvasPainter::ApplyClip() {
    backend_->SetClip(&clips_[static_cast<size_t>(clipDepth_ - 1)]);
}
