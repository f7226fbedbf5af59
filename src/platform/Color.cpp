/*
 * Parses hex colour text into float channels, writing the result only once the digits have all
 * been accepted.
 */
#include "platform/Color.h"

#include <cstring>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') return false;
    size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return false;
    // Six digits fill three channels and leave alpha at 1: "#FF8000" gives 1, 128/255, 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < len / 2; ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
