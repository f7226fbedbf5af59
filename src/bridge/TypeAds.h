#pragma once

#include <cstdint>

// Which advert kinds the mediation sets up; only Inter, Banner and Reward are acted upon.
enum class TypeAds : uint32_t { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16, AOA = 32 };

constexpr TypeAds operator|(TypeAds a, TypeAds b) {
    return static_cast<TypeAds>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasType(TypeAds set, TypeAds kind) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(kind)) != 0;
}
