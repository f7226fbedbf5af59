#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every enumeration that authored data refers to by name specialises this with TYPE_NAME, FIRST (the
// value of the first member) and NAMES (the member names in value order). All such enumerations are
// contiguous, which lets the helpers below map names and values without per-enum code.
template <typename E>
struct EnumInfo;

template <typename E>
constexpr int32_t EnumCount() {
    return static_cast<int32_t>(EnumInfo<E>::NAMES.size());
}

template <typename E>
constexpr bool IsEnumValue(int64_t value) {
    return value >= EnumInfo<E>::FIRST && value < EnumInfo<E>::FIRST + EnumCount<E>();
}

template <typename E>
constexpr std::string_view EnumName(E value) {
    const int64_t raw = static_cast<int64_t>(value);
    return IsEnumValue<E>(raw) ? EnumInfo<E>::NAMES[static_cast<size_t>(raw - EnumInfo<E>::FIRST)]
                               : std::string_view{};
}

// Member names are matched case-sensitively, as the data strings are written.
template <typename E>
constexpr bool TryParseEnum(std::string_view name, E& out) {
    for (size_t i = 0; i < EnumInfo<E>::NAMES.size(); ++i) {
        if (EnumInfo<E>::NAMES[i] == name) {
            out = static_cast<E>(EnumInfo<E>::FIRST + static_cast<int32_t>(i));
            return true;
        }
    }
    return false;
}

template <typename E>
constexpr std::array<E, EnumInfo<E>::NAMES.size()> EnumValues() {
    std::array<E, EnumInfo<E>::NAMES.size()> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<E>(EnumInfo<E>::FIRST + static_cast<int32_t>(i));
    }
    return values;
}
