/*
 * Places a sprite in the world, either as an upright box around it or as a call to the painter.
 * Both ways take size from WorldScale and combine flips with the scale's signs alike, so a change
 * to one must be made in the other.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/Transform.h"

Vector3 SpriteRenderer::WorldScale() const {
    Vector3 scale = transform().lossyScale();
    return {scale.x * scale_.x, scale.y * scale_.y, scale.z};
}

bool SpriteRenderer::GetBounds(Rect& worldBox) const {
    if (!sprite_.valid() || color_.a <= 0.0f) return false;
    const Transform& t = transform();
    Vector3 position = t.TransformPoint(offset_.ToVector3());
    Vector3 scale = WorldScale();
    Vector2 size = sprite_.worldSize();
    float width = size.x * std::fabs(scale.x);
    float height = size.y * std::fabs(scale.y);
    // A flip and a negative scale cancel out: flipX with a scale of -2 gives an unmirrored sprite
    // of double width.
    bool mirrorX = flipX_ != (scale.x < 0.0f);
    bool mirrorY = flipY_ != (scale.y < 0.0f);
    // Mirroring moves the pivot to the other side: 0.25 becomes 0.75, and a width of 4 then spans
    // -3 to 1.
    float px = mirrorX ? 1.0f - sprite_.pivot.x : sprite_.pivot.x;
    float py = mirrorY ? 1.0f - sprite_.pivot.y : sprite_.pivot.y;
    Vector2 lo{-px * width, -py * height};
    Vector2 hi{(1.0f - px) * width, (1.0f - py) * height};
    float rad = t.rotation() * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    // Starts inside out, so that the first corner sets both limits.
    Vector2 boxLo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 boxHi = -boxLo;
    // Once turned, any corner may be the outermost.
    for (Vector2 corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}}) {
        Vector2 p{position.x + corner.x * cs - corner.y * sn, position.y + corner.x * sn + corner.y * cs};
        boxLo = {std::min(boxLo.x, p.x), std::min(boxLo.y, p.y)};
        boxHi = {std::max(boxHi.x, p.x), std::max(boxHi.y, p.y)};
    }
    worldBox = Rect::FromMinMax(boxLo, boxHi);
    return true;
}

void SpriteRenderer::Draw(CanvasPainter& painter, const Camera& camera) {
    const Transform& t = transform();
    Vector3 scale = WorldScale();
    float k = camera.canvasUnitsPerWorldUnit();
    Vector2 size = sprite_.worldSize();
    Vector2 canvasSize{size.x * std::fabs(scale.x) * k, size.y * std::fabs(scale.y) * k};
    painter.DrawSprite(sprite_, camera.WorldToCanvasPoint(t.TransformPoint(offset_.ToVector3())), canvasSize,
                       t.rotation(), flipX_ != (scale.x < 0.0f), flipY_ != (scale.y < 0.0f), color_);
}
