#pragma once

#include <vector>

#include "platform/Engine.h"

// Weighted choice among entries walked in insertion order. Weights are relative.
template <class T>
class WeightedRandomBag {
public:
    struct Entry {
        // Despite the name this is the entry's own weight, not a running sum.
        float accumulatedWeight = 0.0f;
        T item{};
    };

    void AddEntry(const T& item, float weight) {
        entries.push_back({weight, item});
        accumulatedWeight += weight;
    }

    // The draw range excludes its top, so a draw never lands past the last entry; should float
    // rounding still leave a remainder, the last entry with a positive weight is the answer.
    T GetRandom() const {
        float r = Engine::Instance()->random().ValueExclusive() * accumulatedWeight;
        const Entry* lastPositive = nullptr;
        for (const Entry& e : entries) {
            if (e.accumulatedWeight > 0.0f) lastPositive = &e;
            if (r < e.accumulatedWeight) return e.item;
            r -= e.accumulatedWeight;
        }
        return lastPositive != nullptr ? lastPositive->item : T{};
    }

    std::vector<Entry> entries;
    float accumulatedWeight = 0.0f;
};
