#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

// Argument of a composite format template: a text, or a number written in its shortest form.
using FormatArg = std::variant<std::string_view, float>;

// Composite format templates as the authored texts use them: "{n}" inserts argument n, "{n:0.##}"
// writes a number with at most as many decimals as there are '0'/'#' after the point ('0' decimals
// are always written, '#' ones only when not zero), "{{" and "}}" are literal braces.
class CompositeFormat {
public:
    // Checks a template against the number of arguments it will get; false with a reason otherwise.
    static bool Validate(std::string_view pattern, int argCount, std::string& error);

    // A template that does not validate comes back as written; a placeholder past the last argument
    // is copied as written.
    static std::string Format(std::string_view pattern, std::span<const FormatArg> args);

    // The shortest text that reads back as the same float ("5", "0.1", "12.5").
    static std::string ShortestNumber(float value);
};
