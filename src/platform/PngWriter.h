#pragma once

#include <string>

#include "platform/Image.h"

class PngWriter {
public:
    // On failure returns false and sets error to a message naming the file.
    static bool Write(const std::string& path, const Image& image, std::string& error);
};
