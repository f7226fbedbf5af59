#pragma once

#include <cstdint>

// The only source of randomness in the game, so that one seed replays one run. A small, fast
// generator (xoshiro128**) with a splitmix64 seeder; identical on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Float in [min, max], both ends reachable.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    // Float in [0, 1): for draws that must never land on the top of a range.
    float ValueExclusive();

    uint32_t NextU32();
    // The generator's whole state, for checksums of a world; drawing changes it.
    const uint32_t* state() const { return s_; }
    static constexpr int STATE_WORDS = 4;
    // A fresh seed from the operating system, for runs started without --seed.
    static uint64_t FreshSeed();

private:
    uint64_t seed_ = 0;
    uint32_t s_[4] = {};
};
