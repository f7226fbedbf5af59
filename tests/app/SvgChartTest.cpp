/*
 * Checks the chart writer at its edges: escaping of text, formatting of numbers, and sizes below
 * zero. One test puts markup into every kind of text a chart accepts, then runs the finished
 * picture through the markup checker.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/MarkupCheck.h"
#include "app/SvgChart.h"

namespace {

TEST(SvgChartTest, EscapesEveryCharacterThatCouldEndATextOrAnAttribute) {
    EXPECT_EQ(SvgChart::Escape(R"(<a href="x">Tom & 'Jerry'</a>)"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/a&gt;");
    EXPECT_EQ(SvgChart::Escape("Char_1 (Wooden_Sword)"), "Char_1 (Wooden_Sword)");
}

TEST(SvgChartTest, NumbersHaveAtMostTwoDecimalsAndNoTrailingZeros) {
    // Rounding turns 2.1259 into 2.13. A tiny negative such as -0.001 must become a plain 0
    // without a sign, and infinity, which has no form in a picture, is also written as 0.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},       {12.0, "12"},  {1.5, "1.5"},
        {2.1259, "2.13"}, {-0.001, "0"}, {std::numeric_limits<double>::infinity(), "0"},
        {-3.25, "-3.25"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(SvgChart::Number(value), text) << value;
}

// Names come from data files and command lines: none of them may break the picture or the page.
TEST(SvgChartTest, APictureWithHostileTextsIsWellFormed) {
    SvgChart chart(200, 100, "title <b>&</b>");
    chart.Line(0, 0, 10, 10, "#222");
    chart.DashedLine(0, 0, 10, 10, "#222");
    chart.Polyline({{0, 0}, {5, 5}, {10, 0}}, "red\" onload=\"x");
    chart.Rect(1, 1, 5, 5, "#fff", "tip </title><script>");
    chart.Dot(3, 3, 2, "#000", "a & b");
    chart.Text(5, 5, "</text><script>alert(1)</script>", "end");
    chart.VerticalText(5, 50, "it's \"quoted\"");
    const std::string svg = chart.Svg();
    EXPECT_EQ(MarkupProblem(svg), "") << svg;
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    // The colour tries to close its attribute with a quote. Once escaped, the word onload may
    // remain, but no longer followed by an equals sign and a real quote.
    EXPECT_EQ(svg.find("onload=\""), std::string::npos);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
}

TEST(SvgChartTest, ARectNeverHasANegativeSize) {
    SvgChart chart(10, 10, "t");
    chart.Rect(5, 5, -3, -1, "#fff");
    EXPECT_NE(chart.Svg().find(R"(width="0" height="0")"), std::string::npos);
}

}  // namespace
