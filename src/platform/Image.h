/*
 * Holds a pixel buffer sized once from width and height and addressed by pixel coordinates.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// RGBA pixels, 8 bits per channel, rows from top to bottom, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    // A negative side counts as zero for the buffer; 2 by 3 gives 24 zero bytes, transparent
    // black.
    Image(int w, int h)
        : width(w),
          height(h),
          pixels(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4, 0) {}

    bool empty() const { return pixels.empty(); }
    // No bounds check, so x and y must lie inside the image.
    uint8_t* At(int x, int y) {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};
