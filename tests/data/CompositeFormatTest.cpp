/*
 * Checks how CompositeFormat fills numbered placeholders with texts and numbers, how it rounds,
 * and how Validate explains a bad template.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/CompositeFormat.h"

namespace {

// The braced list's array lives until the call is over, so the span over it stays valid while
// formatting.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return CompositeFormat::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

TEST(CompositeFormatTest, FillsTextAndNumbers) {
    EXPECT_EQ(Format("+{1}% {0}", {std::string_view("Damage"), 5.0f}), "+5% Damage");
    EXPECT_EQ(Format("{0} and {0}", {0.1f}), "0.1 and 0.1");
    EXPECT_EQ(Format("{0}", {12.5f}), "12.5");
    EXPECT_EQ(Format("{0}", {-0.0f}), "0");
}

TEST(CompositeFormatTest, NumberFormatsLimitDecimals) {
    EXPECT_EQ(Format("{0:0.#}", {12.666667f}), "12.7");
    EXPECT_EQ(Format("{0:0.#}", {12.0f}), "12");
    EXPECT_EQ(Format("{0:0.##}", {0.0051f}), "0.01");
    EXPECT_EQ(Format("{0:0.00}", {2.5f}), "2.50");
    // 2.5 is an exact half and goes to the even 2, while 0.0051 above rounds up to 0.01.
    EXPECT_EQ(Format("{0:0}", {2.5f}), "2");
    // A negative number that rounds to zero loses its sign.
    EXPECT_EQ(Format("{0:0.#}", {-0.01f}), "0");
    EXPECT_EQ(Format("{0:0.#####}", {33.333333f}), "33.33333");
}

TEST(CompositeFormatTest, BracesEscapeAndMissingArgumentsStayVisible) {
    // The doubled braces are escapes, so only the inner {0} is filled.
    EXPECT_EQ(Format("{{{0}}}", {1.0f}), "{1}");
    EXPECT_EQ(Format("{0} {3}", {1.0f}), "1 {3}");
}

TEST(CompositeFormatTest, ValidateExplainsBadTemplates) {
    struct Case {
        const char* pattern;
        const char* error;
    };
    const Case cases[] = {
        {"+{1}% {0} {5}", ""},
        {"{{literal}}", ""},
        {"{6}", "placeholder {6} out of range: only {0} to {5} are filled"},
        {"oops }", "unmatched '}' at offset 5"},
        {"{1", "unclosed '{' at offset 0"},
        {"{x}", "unsupported placeholder \"{x}\""},
        {"{0:F2}", "unsupported placeholder \"{0:F2}\""},
        {"{0:0.#0}", "unsupported placeholder \"{0:0.#0}\""},
        {"{-1}", "unsupported placeholder \"{-1}\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // With 6 arguments the highest valid index is 5. Validate returns true exactly for the
        // rows whose error text is empty.
        EXPECT_EQ(CompositeFormat::Validate(c.pattern, 6, error), std::string(c.error).empty()) << c.pattern;
        EXPECT_EQ(error, c.error) << c.pattern;
    }
}

TEST(CompositeFormatTest, MalformedTemplateIsReturnedAsWritten) {
    // One stray brace spoils the whole template: even the valid {0} stays unfilled.
    EXPECT_EQ(Format("{0} }", {1.0f}), "{0} }");
}

}  // namespace
