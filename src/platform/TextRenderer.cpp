/*
 * Estimates a culling box for world text and hands the text itself to the painter. Both take the
 * em from the absolute vertical scale, so a negative scale neither shrinks nor flips it.
 */
#include "platform/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/Transform.h"

namespace {
// No glyph of the Latin fonts is wider than one em, and lines are spaced well within 1.25 em.
constexpr float MAX_GLYPH_WIDTH_EM = 1.0f;
constexpr float LINE_HEIGHT_EM = 1.25f;
}  // namespace

bool TextRenderer::GetBounds(Rect& worldBox) const {
    if (text_.empty() || size_ <= 0.0f || color_.a <= 0.0f) return false;
    size_t lines = 1;
    size_t longest = 0;
    size_t current = 0;
    for (char c : text_) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) never get here, so a two-byte letter counts as
            // one character.
            longest = std::max(longest, ++current);
        }
    }
    const Transform& t = transform();
    Vector3 position = t.position();
    float em = size_ * std::fabs(t.lossyScale().y);
    float width = em * MAX_GLYPH_WIDTH_EM * static_cast<float>(longest);
    float height = em * LINE_HEIGHT_EM * static_cast<float>(lines);
    // World y points up while the pivot is measured from the top: with height 2 and pivot 0.5 the
    // top edge is 1 above the position and the box starts 1 below it.
    float top = position.y + pivot_.y * height;
    worldBox = {position.x - pivot_.x * width, top - height, width, height};
    return true;
}

void TextRenderer::Draw(CanvasPainter& painter, const Camera& camera) {
    const Transform& t = transform();
    TextStyle style;
    style.font = font_;
    style.size = size_ * std::fabs(t.lossyScale().y) * camera.canvasUnitsPerWorldUnit();
    style.align = align_;
    style.shadow = shadow_;
    painter.DrawText(text_, style, camera.WorldToCanvasPoint(t.position()), pivot_, color_);
}
