/*
 * Decodes replay bytes front to back. The readers share one offset and one ok flag, with Have
 * guarding the bytes they take, so after a failure the offset stays put and reads give zeros or
 * empty results.
 */
#include "app/ReplayCursor.h"

#include <bit>

namespace {
constexpr int MAX_VARINT_BYTES = 10;
}  // namespace

bool ReplayCursor::Have(size_t count) {
    // Compares with the bytes left rather than with at_ + count, which a huge count could wrap.
    if (ok_ && bytes_.size() - at_ >= count) return true;
    ok_ = false;
    return false;
}

uint8_t ReplayCursor::U8() {
    return Have(1) ? bytes_[at_++] : 0;
}

uint64_t ReplayCursor::Varint() {
    uint64_t value = 0;
    for (int i = 0; i < MAX_VARINT_BYTES; ++i) {
        if (!Have(1)) return 0;
        uint8_t byte = bytes_[at_++];
        // Low seven bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        value |= static_cast<uint64_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0) return value;
    }
    ok_ = false;
    return 0;
}

int64_t ReplayCursor::Signed() {
    uint64_t bits = Varint();
    // The low bit picks the sign: 3 gives 1 xor all ones, which is -2.
    return static_cast<int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
}

uint64_t ReplayCursor::U64() {
    if (!Have(8)) return 0;
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 8) value |= static_cast<uint64_t>(bytes_[at_++]) << shift;
    return value;
}

float ReplayCursor::F32() {
    if (!Have(4)) return 0.0f;
    uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<uint32_t>(bytes_[at_++]) << shift;
    return std::bit_cast<float>(bits);
}

std::string ReplayCursor::Text() {
    std::span<const uint8_t> raw = Bytes(Varint());
    return {raw.begin(), raw.end()};
}

std::span<const uint8_t> ReplayCursor::Bytes(size_t count) {
    if (!Have(count)) return {};
    std::span<const uint8_t> out = bytes_.subspan(at_, count);
    at_ += count;
    return out;
}
