/*
 * Expands text templates such as "{0:0.#}%" and checks them ahead of use. Validate and Format both
 * run Walk, the single parser, so they accept the same syntax and differ only in the callbacks
 * they pass. Walk reports malformed syntax through its return value but knows nothing of the
 * argument count. An index past the arguments is therefore left to the callbacks: Validate rejects
 * it, while Format copies the placeholder.
 */
#include "data/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

struct Placeholder {
    int index = 0;
    bool hasNumberFormat = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Accepts "0" alone, or "0." followed by at least one digit mark with the zeros first. "0.0##"
// gives minDecimals 1 and maxDecimals 3, while "00", "0." and "0.#0" are refused.
bool ParseNumberFormat(std::string_view spec, Placeholder& out) {
    if (spec.empty() || spec[0] != '0') return false;
    if (spec.size() == 1) {
        out.hasNumberFormat = true;
        return true;
    }
    if (spec[1] != '.' || spec.size() == 2) return false;
    bool optionalSeen = false;
    for (char c : spec.substr(2)) {
        if (c == '0' && !optionalSeen) {
            ++out.minDecimals;
        } else if (c == '#') {
            optionalSeen = true;
        } else {
            return false;
        }
        ++out.maxDecimals;
    }
    out.hasNumberFormat = true;
    return true;
}

// Parses the inside of "{...}"; false when it is not a supported placeholder.
bool ParsePlaceholder(std::string_view body, Placeholder& out) {
    // Without a colon, find returns npos and the substr below takes the whole body as the index.
    const size_t colon = body.find(':');
    const std::string_view indexText = body.substr(0, colon);
    if (indexText.empty()) return false;
    const auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), out.index);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what refuses "1x". It does accept a minus sign, hence the test for a negative index.
    if (ec != std::errc() || end != indexText.data() + indexText.size() || out.index < 0) return false;
    return colon == std::string_view::npos || ParseNumberFormat(body.substr(colon + 1), out);
}

std::string FormatNumber(float value, const Placeholder& placeholder) {
    if (!placeholder.hasNumberFormat) return CompositeFormat::ShortestNumber(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed,
                                      placeholder.maxDecimals);
    std::string text(buffer, result.ptr);
    const size_t point = text.find('.');
    // The number was written with maxDecimals places; trailing zeros now go until minDecimals are
    // left. With "0.0##", 2.5 is "2.500" and becomes "2.5". With "0.##", 2 is "2.00", shrinks to
    // "2." and then loses the bare point as well.
    if (point != std::string::npos) {
        size_t keep = text.size();
        while (keep > point + 1 + static_cast<size_t>(placeholder.minDecimals) && text[keep - 1] == '0')
            --keep;
        if (keep == point + 1) keep = point;
        text.resize(keep);
    }
    // Rounding can leave "-0" for a tiny negative value; nobody wants to read that.
    if (text == "-0") text = "0";
    return text;
}

std::string FormatArgument(const FormatArg& arg, const Placeholder& placeholder) {
    // A text argument is inserted as it is, even when its placeholder carries a number format.
    if (const auto* text = std::get_if<std::string_view>(&arg)) return std::string(*text);
    return FormatNumber(std::get<float>(arg), placeholder);
}

// Walks the template once; onText receives literal pieces, onPlaceholder the parsed placeholders.
// Returns an empty string on success, or the reason the template is malformed.
template <typename OnText, typename OnPlaceholder>
std::string Walk(std::string_view pattern, OnText onText, OnPlaceholder onPlaceholder) {
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces must be tested first, or the first half of "{{" would open a placeholder.
        // "{{{0}}}" gives a literal brace, argument 0 and another literal brace.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            onText(pattern.substr(i, 1));
            i += 2;
        } else if (c == '}') {
            return "unmatched '}' at offset " + std::to_string(i);
        } else if (c == '{') {
            const size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) return "unclosed '{' at offset " + std::to_string(i);
            const std::string_view body = pattern.substr(i + 1, close - i - 1);
            Placeholder placeholder;
            if (!ParsePlaceholder(body, placeholder)) {
                return "unsupported placeholder \"{" + std::string(body) + "}\"";
            }
            // The second argument is the placeholder with its braces, so that a callback can copy
            // it unchanged.
            onPlaceholder(placeholder, pattern.substr(i, close - i + 1));
            i = close + 1;
        } else {
            // The current character is not a brace here, so the literal run is at least one
            // character long and the loop moves forward.
            const size_t next = pattern.find_first_of("{}", i);
            const size_t end = next == std::string_view::npos ? pattern.size() : next;
            onText(pattern.substr(i, end - i));
            i = end;
        }
    }
    return {};
}

}  // namespace

bool CompositeFormat::Validate(std::string_view pattern, int argCount, std::string& error) {
    int badIndex = -1;
    error = Walk(
        pattern, [](std::string_view) {},
        [&](const Placeholder& p, std::string_view) {
            // Only the first bad index is kept for the message.
            if (p.index >= argCount && badIndex < 0) badIndex = p.index;
        });
    // A syntax error wins over a bad index: with one argument, "{5} {" is reported as an unclosed
    // brace.
    if (error.empty() && badIndex >= 0) {
        error = "placeholder {" + std::to_string(badIndex) + "} out of range: only {0} to {" +
                std::to_string(argCount - 1) + "} are filled";
    }
    return error.empty();
}

std::string CompositeFormat::Format(std::string_view pattern, std::span<const FormatArg> args) {
    // No reserve: it would take a heap block even for a short text ("LV.5") that fits in the string.
    std::string out;
    const std::string error = Walk(
        pattern, [&](std::string_view text) { out += text; },
        [&](const Placeholder& p, std::string_view written) {
            if (static_cast<size_t>(p.index) < args.size()) {
                out += FormatArgument(args[static_cast<size_t>(p.index)], p);
            } else {
                out += written;
            }
        });
    // Output collected before a syntax error is dropped, so a half-filled text is never returned.
    return error.empty() ? out : std::string(pattern);
}

std::string CompositeFormat::ShortestNumber(float value) {
    // Negative zero compares equal to zero, so it is written "0" too, not "-0".
    if (value == 0.0f) return "0";
    char buffer[64];
    // Without a format argument, to_chars picks the shorter of plain and scientific notation, so
    // ten billion comes out as "1e+10".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}
