/*
 * Encodes an image as a PNG file through stb_image_write and turns a failure into a readable
 * message.
 */
#include "platform/PngWriter.h"

#include <cerrno>
#include <cstring>

// The implementation is private to this file so another user of the library cannot clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

bool PngWriter::Write(const std::string& path, const Image& image, std::string& error) {
    if (image.empty() || image.width <= 0 || image.height <= 0) {
        error = "cannot write PNG '" + path + "': the image is empty";
        return false;
    }
    // Cleared first so that a nonzero errno below comes from this write, not from an earlier
    // failure.
    errno = 0;
    // Four one-byte channels with rows packed tightly, so a 10-pixel-wide image has a stride of 40
    // bytes.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        error = "cannot write PNG '" + path + "'";
        if (errno != 0) error += std::string(": ") + std::strerror(errno);
        return false;
    }
    return true;
}
