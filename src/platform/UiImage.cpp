#include "platform/UiImage.h"

#include "platform/CanvasPainter.h"

void UiImage::Draw(CanvasPainter& painter, const Rect& area, float alpha) {
    Color shown = color_.WithAlpha(color_.a * alpha);
    if (shown.a <= 0.0f) return;
    if (sprite_.valid()) {
        painter.DrawSprite(sprite_, area, shown);
    } else {
        painter.FillRect(area, shown);
    }
}
