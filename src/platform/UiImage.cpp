/*
 * Paints one rectangle as a flat fill, a whole stretched sprite, or nine separately scaled pieces.
 * Draw settles the tint first, leaves early when nothing would show, and then picks the way.
 */
#include "platform/UiImage.h"

#include <algorithm>
#include <array>

#include "platform/CanvasPainter.h"

void UiImage::Draw(CanvasPainter& painter, const Rect& area, float alpha) {
    Color shown = color_.WithAlpha(color_.a * alpha);
    if (shown.a <= 0.0f) return;
    if (sprite_.valid() && slice_ > 0.0f) {
        DrawSliced(painter, area, shown);
    } else if (sprite_.valid()) {
        painter.DrawSprite(sprite_, area, shown);
    } else {
        painter.FillRect(area, shown);
    }
}

void UiImage::DrawSliced(CanvasPainter& painter, const Rect& area, const Color& tint) {
    const Rect& source = sprite_.rect;
    // Capping at half the sprite keeps the two cuts from crossing: slice 20 on a 30 by 60 sprite
    // gives min(20, 15, 30) = 15, which leaves no middle source column.
    float border = std::min({slice_, source.width * 0.5f, source.height * 0.5f});
    // Corners shrink on each axis separately: border 15 in an area 20 wide and 100 tall gives
    // corners 10 by 15, and the middle column, now 0 wide, is skipped.
    float cornerX = std::min(border, area.width * 0.5f);
    float cornerY = std::min(border, area.height * 0.5f);
    const std::array<float, 4> srcX{source.x, source.x + border, source.xMax() - border, source.xMax()};
    const std::array<float, 4> srcY{source.y, source.y + border, source.yMax() - border, source.yMax()};
    const std::array<float, 4> dstX{area.x, area.x + cornerX, area.xMax() - cornerX, area.xMax()};
    const std::array<float, 4> dstY{area.y, area.y + cornerY, area.yMax() - cornerY, area.yMax()};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            Rect to{dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]};
            if (to.width <= 0.0f || to.height <= 0.0f) continue;
            Rect from{srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]};
            painter.DrawTextureRegion(*sprite_.texture, from, to, tint);
        }
    }
}
