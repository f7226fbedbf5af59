#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Builds one record's payload in little-endian order. Kept and cleared by its owner, so appending
// records allocates nothing once its buffer has grown to the longest payload.
class ReplayPayload {
public:
    static void AppendVarint(std::vector<uint8_t>& out, uint64_t value);

    void Clear() { bytes_.clear(); }
    ReplayPayload& U8(uint8_t value);
    ReplayPayload& Varint(uint64_t value);
    // Signed numbers in zigzag form, so small negatives stay short.
    ReplayPayload& Signed(int64_t value);
    ReplayPayload& U64(uint64_t value);
    // The exact bits, so a float read back is the one written.
    ReplayPayload& F32(float value);
    ReplayPayload& Text(std::string_view text);
    std::span<const uint8_t> bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
