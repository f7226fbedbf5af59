/*
 * Appends values to one byte buffer in the forms ReplayCursor reads back; the calls chain, and
 * their order is the record's layout.
 */
#include "app/ReplayPayload.h"

#include <bit>

void ReplayPayload::AppendVarint(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low seven bits plus the "more follows" bit: 300 is written as 0xAC
        // 0x02.
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

ReplayPayload& ReplayPayload::U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

ReplayPayload& ReplayPayload::Varint(uint64_t value) {
    AppendVarint(bytes_, value);
    return *this;
}

ReplayPayload& ReplayPayload::Signed(int64_t value) {
    auto bits = static_cast<uint64_t>(value);
    // Moves the sign into the low bit: -2 becomes 3 and 2 becomes 4, one byte each.
    return Varint((bits << 1) ^ (value < 0 ? ~uint64_t{0} : 0));
}

ReplayPayload& ReplayPayload::U64(uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
}

ReplayPayload& ReplayPayload::F32(float value) {
    auto bits = std::bit_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(bits >> shift));
    return *this;
}

ReplayPayload& ReplayPayload::Text(std::string_view text) {
    Varint(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}
