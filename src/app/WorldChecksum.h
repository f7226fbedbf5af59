#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Engine;

// A stable 64-bit hash (FNV-1a over the exact bits) of the state a replay must reproduce. The day
// start takes the whole run record, the random generator, the clock, the hero and every living
// enemy; a pulse, taken every few frames, only what moves on each of them and allocates nothing.
class WorldChecksum {
public:
    static uint64_t DayStart(Engine& engine);
    static uint64_t Pulse(Engine& engine);

private:
    static constexpr uint64_t OFFSET = 14695981039346656037ull;
    static constexpr uint64_t PRIME = 1099511628211ull;

    explicit WorldChecksum() = default;
    void Bytes(std::span<const uint8_t> bytes);
    void Text(std::string_view text);
    void U64(uint64_t value);
    void F32(float value);
    void Moving(Engine& engine);

    uint64_t hash_ = OFFSET;
};
