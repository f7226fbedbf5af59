/*
 * Builds a sprite over a whole texture, swapping a ppu that is not above zero, NaN included, for
 * the default so that worldSize gets a usable divisor.
 */
#include "platform/Sprite.h"

#include <utility>

Sprite::Sprite(std::shared_ptr<Texture> wholeTexture, float ppu, Vector2 pivotPoint)
    : texture(std::move(wholeTexture)),
      pivot(pivotPoint),
      pixelsPerUnit(ppu > 0.0f ? ppu : DEFAULT_PIXELS_PER_UNIT) {
    if (texture)
        rect = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}
