/*
 * Turns a complete text into a number within the caller's bounds, or explains why it cannot. The
 * overloads differ only in type, bounds and wording; ParseNumber does the work and tells malformed
 * text apart from a well-formed number that is too large or too small.
 */
#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace {

std::string NotDecimal(std::string_view text, std::string_view kind) {
    if (text.empty()) return fmt::format("an empty text is not {}", kind);
    return fmt::format("\"{}\" is not {}", text, kind);
}

template <class T>
std::string OutOfRange(std::string_view text, T min, T max) {
    return fmt::format("{} is out of range ({} to {})", text, min, max);
}

// `format` is the base for whole numbers and the fixed notation for fractions: no other spelling passes.
template <class T, class Format>
bool ParseNumber(std::string_view text, T min, T max, Format format, std::string_view kind, T& out,
                 std::string& problem) {
    T value{};
    // from_chars skips no spaces, takes no plus sign and ignores the locale, which gives the
    // strictness for free.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    bool finite = true;
    if constexpr (std::is_floating_point_v<T>) finite = std::isfinite(value);
    // The end check refuses leftovers: "12x" stops at the x, and "1e5" in fixed notation stops at
    // the e. "inf" does parse as a float, so it needs the finite check.
    if (text.empty() || end != text.data() + text.size() || failure == std::errc::invalid_argument || !finite) {
        problem = NotDecimal(text, kind);
        return false;
    }
    // On overflow from_chars leaves value at 0, which may lie within the bounds, so the error code
    // must be tested too.
    if (failure == std::errc::result_out_of_range || value < min || value > max) {
        problem = OutOfRange(text, min, max);
        return false;
    }
    // Written only on success; a refusal leaves the caller's value untouched.
    out = value;
    return true;
}

constexpr std::string_view WHOLE = "a decimal whole number";

}  // namespace

bool DecimalText::Parse(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& problem) {
    return ParseNumber(text, min, max, 10, WHOLE, out, problem);
}

bool DecimalText::Parse(std::string_view text, int32_t min, int32_t max, int32_t& out, std::string& problem) {
    return ParseNumber(text, min, max, 10, WHOLE, out, problem);
}

bool DecimalText::Parse(std::string_view text, uint64_t& out, std::string& problem) {
    return ParseNumber(text, uint64_t{0}, UINT64_MAX, 10, WHOLE, out, problem);
}

bool DecimalText::Parse(std::string_view text, float min, float max, float& out, std::string& problem) {
    return ParseNumber(text, min, max, std::chars_format::fixed, "a decimal number", out, problem);
}
