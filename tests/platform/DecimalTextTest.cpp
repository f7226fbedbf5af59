/*
 * Feeds text to the int32_t, uint64_t and float forms of DecimalText::Parse and checks the
 * returned flag, the value and the problem text. Accepted texts must give the exact value, up to
 * the ends of the integer types. Refused texts must return false and leave the caller's value as
 * it was, so the refusal tests first put a known number there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/DecimalText.h"

namespace {

TEST(DecimalTextTest, ReadsPlainDecimalsAtTheEdgesOfTheirRange) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    for (const Case& c :
         {Case{"0", 0}, {"-7", -7}, {"007", 7}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}}) {
        // No case expects 1, so a Parse that returned true without writing the value would fail
        // below.
        int32_t value = 1;
        std::string problem;
        EXPECT_TRUE(DecimalText::Parse(c.text, INT32_MIN, INT32_MAX, value, problem))
            << c.text << ": " << problem;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    uint64_t seed = 0;
    std::string problem;
    EXPECT_TRUE(DecimalText::Parse("18446744073709551615", seed, problem)) << problem;
    EXPECT_EQ(seed, UINT64_MAX);
    float scale = 0.0f;
    EXPECT_TRUE(DecimalText::Parse("0.25", 0.0f, 1.0f, scale, problem)) << problem;
    EXPECT_FLOAT_EQ(scale, 0.25f);
}

TEST(DecimalTextTest, RefusesAnythingButDigitsAndSaysWhy) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "an empty text is not a decimal whole number"},
        {"0x10", "\"0x10\" is not a decimal whole number"},
        {" 3", "\" 3\" is not a decimal whole number"},
        {"3 ", "\"3 \" is not a decimal whole number"},
        {"+3", "\"+3\" is not a decimal whole number"},
        {"1e3", "\"1e3\" is not a decimal whole number"},
        {"2.0", "\"2.0\" is not a decimal whole number"},
        {"-", "\"-\" is not a decimal whole number"},
        {"011b", "\"011b\" is not a decimal whole number"},
        {"101", "101 is out of range (1 to 100)"},
        {"0", "0 is out of range (1 to 100)"},
        {"99999999999999999999", "99999999999999999999 is out of range (1 to 100)"},
    };
    for (const Case& c : cases) {
        // 42 lies inside 1 to 100 and no case text spells it, so clamping 101 to 100 or 0 to 1
        // would show.
        int32_t value = 42;
        std::string problem;
        EXPECT_FALSE(DecimalText::Parse(c.text, 1, 100, value, problem)) << c.text;
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(value, 42) << "a refused text leaves the value alone";
    }
}

TEST(DecimalTextTest, SeedsBeyondSixtyFourBitsOrSignedAreRefusedNotClamped) {
    // The first text is UINT64_MAX plus one, where clamping would give UINT64_MAX and wrapping 0.
    // A minus sign is refused even on zero.
    for (const char* text : {"18446744073709551616", "-1", "-0", " 1", "0x10"}) {
        uint64_t seed = 5;
        std::string problem;
        EXPECT_FALSE(DecimalText::Parse(text, seed, problem)) << text;
        EXPECT_EQ(seed, 5u) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

TEST(DecimalTextTest, FractionsRefuseExponentsInfinitiesAndRange) {
    for (const char* text : {"nan", "inf", "-inf", "1e2", "0x1p3", " 1", ".5x", "", "2.5"}) {
        // 9.0 lies outside -2 to 2, so a clamped result would show, such as 2.0 for the text 2.5.
        float value = 9.0f;
        std::string problem;
        EXPECT_FALSE(DecimalText::Parse(text, -2.0f, 2.0f, value, problem)) << text;
        EXPECT_EQ(value, 9.0f) << text;
    }
}

}  // namespace
