#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builds one inline SVG picture from lines, boxes, dots and texts in picture units (y grows
// downwards). Every text and attribute value is escaped, so names from data cannot break the page.
class SvgChart {
public:
    using Point = std::pair<double, double>;

    SvgChart(double width, double height, std::string_view title);

    void Line(double x1, double y1, double x2, double y2, std::string_view colour, double width = 1.0);
    void DashedLine(double x1, double y1, double x2, double y2, std::string_view colour);
    void Polyline(const std::vector<Point>& points, std::string_view colour, double width = 2.0);
    void Rect(double x, double y, double width, double height, std::string_view fill,
              std::string_view tooltip = {});
    void Dot(double x, double y, double radius, std::string_view fill, std::string_view tooltip = {});
    // anchor is "start", "middle" or "end"; size in picture units.
    void Text(double x, double y, std::string_view text, std::string_view anchor = "start",
              double size = 12.0, std::string_view colour = "#222");
    void VerticalText(double x, double y, std::string_view text, double size = 12.0);

    // The finished <svg> element.
    std::string Svg() const;
    double width() const { return width_; }
    double height() const { return height_; }

    // &, <, >, " and ' as entities: fit for XML and HTML text and quoted attributes.
    static std::string Escape(std::string_view text);
    // A number as the picture writes it: at most two decimals, no trailing zeros.
    static std::string Number(double value);

private:
    void Tooltip(std::string_view tooltip);

    double width_;
    double height_;
    std::string title_;
    std::string body_;
};
