#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers that a person types or a remote configuration serves: decimal digits with an optional leading
// minus and nothing around them. A plus sign, a hexadecimal or octal prefix, surrounding spaces and values
// beyond the range are refused, never trimmed, wrapped or clamped. On a refusal, problem says what is
// wrong with the text; the caller names where it came from.
class DecimalText {
public:
    static bool Parse(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& problem);
    static bool Parse(std::string_view text, int32_t min, int32_t max, int32_t& out, std::string& problem);
    static bool Parse(std::string_view text, uint64_t& out, std::string& problem);
    // Digits with an optional fraction ("-2", "0.25"); exponents, infinities and NaN are refused.
    static bool Parse(std::string_view text, float min, float max, float& out, std::string& problem);
};
