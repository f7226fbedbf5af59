#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Reads what ReplayPayload wrote. A read past the end, or an overlong number, fails the cursor once
// and for all and gives zeros, so a parser checks ok() after reading a whole record.
class ReplayCursor {
public:
    explicit ReplayCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8();
    uint64_t Varint();
    int64_t Signed();
    uint64_t U64();
    float F32();
    std::string Text();
    std::span<const uint8_t> Bytes(size_t count);

    bool ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t offset() const { return at_; }

private:
    bool Have(size_t count);

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};
