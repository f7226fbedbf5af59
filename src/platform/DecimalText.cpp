#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <system_error>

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

template <class T>
bool ParseInteger(std::string_view text, T min, T max, T& out, std::string& problem) {
    T value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (text.empty() || end != text.data() + text.size() || failure == std::errc::invalid_argument) {
        problem = NotDecimal(text, "a decimal whole number");
        return false;
    }
    if (failure == std::errc::result_out_of_range || value < min || value > max) {
        problem = OutOfRange(text, min, max);
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool DecimalText::Parse(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& problem) {
    return ParseInteger(text, min, max, out, problem);
}

bool DecimalText::Parse(std::string_view text, int32_t min, int32_t max, int32_t& out, std::string& problem) {
    return ParseInteger(text, min, max, out, problem);
}

bool DecimalText::Parse(std::string_view text, uint64_t& out, std::string& problem) {
    return ParseInteger(text, uint64_t{0}, UINT64_MAX, out, problem);
}

bool DecimalText::Parse(std::string_view text, float min, float max, float& out, std::string& problem) {
    float value = 0.0f;
    const auto [end, failure] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || end != text.data() + text.size() || failure == std::errc::invalid_argument ||
        !std::isfinite(value)) {
        problem = NotDecimal(text, "a decimal number");
        return false;
    }
    if (failure == std::errc::result_out_of_range || value < min || value > max) {
        problem = OutOfRange(text, min, max);
        return false;
    }
    out = value;
    return true;
}
