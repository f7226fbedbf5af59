/*
 * Turns drawing calls into SVG markup. Shape calls append complete elements to one shared body, so
 * later shapes are painted over earlier ones. Svg wraps that body in the root element without
 * changing it, so it can be called midway and again after more drawing. Numbers pass through
 * Number and strings through Escape on their way in, which is why the body itself is inserted as
 * it stands.
 */
#include "app/SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

SvgChart::SvgChart(double width, double height, std::string_view title)
    : width_(width), height_(height), title_(title) {}

// Runs in one pass over the input, so the ampersands it writes are not escaped again. Callers pass
// raw text: text escaped beforehand would show its entities literally.
std::string SvgChart::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out.append("&amp;");
                break;
            case '<':
                out.append("&lt;");
                break;
            case '>':
                out.append("&gt;");
                break;
            case '"':
                out.append("&quot;");
                break;
            case '\'':
                out.append("&#39;");
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string SvgChart::Number(double value) {
    if (!std::isfinite(value)) return "0";
    // Two fixed decimals guarantee a point, which stops the stripping of zeros: 100 becomes
    // 100.00, then 100. and finally 100, not 1. A value such as -0.001 rounds to -0.00 and shrinks
    // to -0, which the last line turns into 0.
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

void SvgChart::Line(double x1, double y1, double x2, double y2, std::string_view colour, double width) {
    body_.append(fmt::format(R"(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="{}" stroke-width="{}"/>)",
                             Number(x1), Number(y1), Number(x2), Number(y2), Escape(colour), Number(width)));
}

void SvgChart::DashedLine(double x1, double y1, double x2, double y2, std::string_view colour) {
    body_.append(fmt::format(R"(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="{}" stroke-dasharray="4 3"/>)",
                             Number(x1), Number(y1), Number(x2), Number(y2), Escape(colour)));
}

void SvgChart::Polyline(const std::vector<Point>& points, std::string_view colour, double width) {
    std::string list;
    for (const auto& [x, y] : points) list.append(Number(x)).append(",").append(Number(y)).append(" ");
    // Drops the trailing separator. With no points the list is empty, where pop_back would be
    // undefined; the element is still written but draws nothing.
    if (!list.empty()) list.pop_back();
    body_.append(fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="{}"/>)", list,
                             Escape(colour), Number(width)));
}

// Must run between a shape's opening and closing tags, since a title element describes its parent.
void SvgChart::Tooltip(std::string_view tooltip) {
    if (!tooltip.empty()) body_.append("<title>").append(Escape(tooltip)).append("</title>");
}

void SvgChart::Rect(double x, double y, double width, double height, std::string_view fill,
                    std::string_view tooltip) {
    // SVG does not allow negative sizes, so they become 0 and the box is not drawn; x and y are
    // left alone.
    body_.append(fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="{}">)", Number(x), Number(y),
                             Number(std::max(0.0, width)), Number(std::max(0.0, height)), Escape(fill)));
    Tooltip(tooltip);
    body_.append("</rect>");
}

void SvgChart::Dot(double x, double y, double radius, std::string_view fill, std::string_view tooltip) {
    body_.append(fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="{}">)", Number(x), Number(y),
                             Number(radius), Escape(fill)));
    Tooltip(tooltip);
    body_.append("</circle>");
}

void SvgChart::Text(double x, double y, std::string_view text, std::string_view anchor, double size,
                    std::string_view colour) {
    body_.append(fmt::format(R"(<text x="{}" y="{}" text-anchor="{}" font-size="{}" fill="{}">{}</text>)",
                             Number(x), Number(y), Escape(anchor), Number(size), Escape(colour),
                             Escape(text)));
}

void SvgChart::VerticalText(double x, double y, std::string_view text, double size) {
    // The rotation is centred on the text's own point; without that centre it would swing around
    // the picture's origin. The literal needs its svg delimiter because the markup contains a
    // closing bracket followed by a quote, which would end a plain raw string.
    body_.append(fmt::format(
        R"svg(<text x="{0}" y="{1}" text-anchor="middle" font-size="{2}" fill="#222" transform="rotate(-90 {0} {1})">{3}</text>)svg",
        Number(x), Number(y), Number(size), Escape(text)));
}

std::string SvgChart::Svg() const {
    // The body is an argument rather than part of the format string, so braces in drawn text are
    // not read as placeholders.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" role="img" font-family="DejaVu Sans, sans-serif"><title>{2}</title>{3}</svg>)",
        Number(width_), Number(height_), Escape(title_), body_);
}
