/*
 * Builds the balance report by turning the model's rows into chart rows or series, drawing these
 * with SvgChart, and joining the results with tables into one HTML string. Three shared drawers do
 * the geometry: BoxPlot, BarChart and SmallMultiples. The chart methods choose the labels, values
 * and scale. TickStep picks the round steps that the drawers use to stretch a scale to a whole
 * number of ticks. Nothing is kept between calls, and only Write touches the disk.
 */
#include "app/ReportPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {
constexpr double CHART_WIDTH = 1040.0;
// Room left of the plot for row labels; with RIGHT_MARGIN for the values it leaves 1040 - 210 -
// 150 = 680 units of plot width in the box and bar charts.
constexpr double LABEL_WIDTH = 210.0;
constexpr double RIGHT_MARGIN = 150.0;
constexpr double TITLE_HEIGHT = 30.0;
constexpr double AXIS_HEIGHT = 42.0;
constexpr double ROW_HEIGHT = 22.0;
constexpr int PANEL_COLUMNS = 4;
// 260 units per panel. Less the left and right insets, each plot is 202 wide, and 175 - 24 - 34 =
// 117 high.
constexpr double PANEL_WIDTH = CHART_WIDTH / PANEL_COLUMNS;
constexpr double PANEL_HEIGHT = 175.0;
constexpr double PANEL_LEFT = 44.0;
constexpr double PANEL_RIGHT = 14.0;
constexpr double PANEL_TOP = 24.0;
constexpr double PANEL_BOTTOM = 34.0;
constexpr const char* GRID = "#ddd";
constexpr const char* INK = "#222";
// Told apart by people with the common colour-vision deficiencies (the Okabe-Ito set, with black).
constexpr const char* PALETTE[] = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                   "#E69F00", "#56B4E9", "#000000"};

const char* Colour(size_t index) {
    // Wraps round, so the eighth row or series gets the first colour again.
    return PALETTE[index % std::size(PALETTE)];
}

// Takes a share, not a percentage: 0.256 gives "26%".
std::string Percent(double share) {
    return fmt::format("{:.0f}%", share * 100.0);
}

// Escapes here, so callers pass plain text; markup passed in would show up as text.
std::string Cell(const std::string& text) {
    return std::string("<td>").append(SvgChart::Escape(text)).append("</td>");
}

// Ticks along a horizontal axis from 0 to max between left and right, with the axis name below.
void HorizontalAxis(SvgChart& chart, double left, double right, double top, double bottom, double max,
                    double step, const std::string& name) {
    // The slack of a thousandth of a step keeps the last tick when repeated adding lands a hair
    // above max. Both step and max must be above zero: a zero step would never end the loop, and
    // max is a divisor below.
    for (double tick = 0.0; tick <= max + step / 1000.0; tick += step) {
        const double x = left + (right - left) * tick / max;
        chart.Line(x, top, x, bottom, GRID);
        chart.Text(x, bottom + 14.0, SvgChart::Number(tick), "middle", 11.0);
    }
    chart.Line(left, bottom, right, bottom, INK);
    chart.Text((left + right) / 2.0, bottom + 32.0, name, "middle", 12.0);
}
}  // namespace

// Takes the smallest of 1, 2, 5 or 10 times a power of ten that is not below max / count. For max
// 34 and count 10 the rough step is 3.4 and the power 1, so the step is 5; for max 73 it is 7.3,
// past 5, so the step is 10.
double ReportPage::TickStep(double max, int count) {
    // The logarithm below needs a positive value, and callers divide by the step.
    if (max <= 0.0) return 1.0;
    const double rough = max / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (rough <= factor * power) return factor * power;
    }
    return 10.0 * power;
}

std::string ReportPage::BoxPlot(const std::string& title, const std::vector<BoxRow>& rows,
                                const std::string& axis) {
    // The chart grows with its rows; with none, only the title and the axis remain.
    const double height = TITLE_HEIGHT + ROW_HEIGHT * static_cast<double>(rows.size()) + AXIS_HEIGHT;
    SvgChart chart(CHART_WIDTH, height, title);
    chart.Text(CHART_WIDTH / 2.0, 20.0, title, "middle", 15.0);
    // Starting at 1 keeps the scale above zero when there are no rows or every run ended at 0
    // days.
    double max = 1.0;
    for (const BoxRow& row : rows) max = std::max(max, row.spread.max);
    const double step = TickStep(max, 10);
    // Rounds the scale up to a whole step so the last tick falls on the right edge: 34 with step 5
    // becomes 35.
    max = std::ceil(max / step) * step;
    const double left = LABEL_WIDTH;
    const double right = CHART_WIDTH - RIGHT_MARGIN;
    const double bottom = height - AXIS_HEIGHT;
    HorizontalAxis(chart, left, right, TITLE_HEIGHT, bottom, max, step, axis);
    // Must come after max is rounded, so that the boxes and the axis ticks share one scale. With
    // max 35, a value of 17.5 lands at 210 + 680 / 2 = 550.
    auto x = [&](double value) { return left + (right - left) * value / max; };
    for (size_t i = 0; i < rows.size(); ++i) {
        const BalanceModel::Spread& s = rows[i].spread;
        // Centre line of the row; the first is at 30 + 22 * 0.5 = 41. The small offsets added for
        // text lower its baseline so that it looks centred on this line.
        const double middle = TITLE_HEIGHT + ROW_HEIGHT * (static_cast<double>(i) + 0.5);
        const std::string tip = fmt::format(
            "{}: median {}, quartiles {} to {}, range {} to {}", rows[i].label, SvgChart::Number(s.median),
            SvgChart::Number(s.q1), SvgChart::Number(s.q3), SvgChart::Number(s.min), SvgChart::Number(s.max));
        chart.Text(left - 8.0, middle + 4.0, rows[i].label, "end", 12.0);
        // Whisker line first, then its end marks, the box and the median, since later SVG shapes
        // cover earlier ones.
        chart.Line(x(s.min), middle, x(s.max), middle, INK);
        chart.Line(x(s.min), middle - 5.0, x(s.min), middle + 5.0, INK);
        chart.Line(x(s.max), middle - 5.0, x(s.max), middle + 5.0, INK);
        // When q1 equals q3 the width is zero and SVG shows no box; the median line still marks
        // the spot.
        chart.Rect(x(s.q1), middle - 7.0, x(s.q3) - x(s.q1), 14.0, "#9ecae1", tip);
        chart.Line(x(s.median), middle - 8.0, x(s.median), middle + 8.0, "#08306b", 3.0);
        chart.Text(right + 8.0, middle + 4.0, fmt::format("median {}", SvgChart::Number(s.median)), "start",
                   11.0);
    }
    return chart.Svg();
}

std::string ReportPage::BarChart(const std::string& title, const std::vector<BarRow>& rows, double max,
                                 const std::string& axis) {
    const double height = TITLE_HEIGHT + ROW_HEIGHT * static_cast<double>(rows.size()) + AXIS_HEIGHT;
    SvgChart chart(CHART_WIDTH, height, title);
    chart.Text(CHART_WIDTH / 2.0, 20.0, title, "middle", 15.0);
    const double step = TickStep(max, 10);
    // A max of 0 rounds up to 0, so one step is the least the scale can be; this keeps the
    // divisions by max valid. A max of 100 gives step 10 and stays 100.
    max = std::max(step, std::ceil(max / step) * step);
    const double left = LABEL_WIDTH;
    const double right = CHART_WIDTH - RIGHT_MARGIN;
    HorizontalAxis(chart, left, right, TITLE_HEIGHT, height - AXIS_HEIGHT, max, step, axis);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double middle = TITLE_HEIGHT + ROW_HEIGHT * (static_cast<double>(i) + 0.5);
        // A value beyond the scale fills the plot and a negative one gives no bar, but the text
        // beside it still tells the row's own figure.
        const double end = left + (right - left) * std::clamp(rows[i].value / max, 0.0, 1.0);
        chart.Text(left - 8.0, middle + 4.0, rows[i].label, "end", 12.0);
        chart.Rect(left, middle - 7.0, end - left, 14.0, Colour(i), rows[i].label + ": " + rows[i].text);
        chart.Text(end + 6.0, middle + 4.0, rows[i].text, "start", 11.0);
    }
    return chart.Svg();
}

std::string ReportPage::SmallMultiples(const std::string& title, const std::vector<Series>& series,
                                       double max, bool percent, const std::string& axis) {
    // Division rounded up: 9 series need (9 + 3) / 4 = 3 rows of panels.
    const size_t rows = (series.size() + PANEL_COLUMNS - 1) / PANEL_COLUMNS;
    SvgChart chart(CHART_WIDTH, TITLE_HEIGHT + PANEL_HEIGHT * static_cast<double>(rows), title);
    chart.Text(CHART_WIDTH / 2.0, 20.0, title, "middle", 15.0);
    // The longest series sets the day axis of every panel, so curves can be compared across
    // panels. At least 1, because x divides by it.
    size_t days = 1;
    for (const Series& s : series) days = std::max(days, s.values.size());
    const double dayStep = TickStep(static_cast<double>(days), 5);
    // Shares have a fixed scale of 0 to 100% with a line at each quarter, whatever max was passed.
    // Other values round max up to a whole step, at least one.
    const double valueStep = percent ? 0.25 : TickStep(max, 4);
    max = percent ? 1.0 : std::max(valueStep, std::ceil(max / valueStep) * valueStep);
    for (size_t i = 0; i < series.size(); ++i) {
        // Panels fill row by row: series 5 goes to column 1, row 1, with its origin at 260, 205.
        const double originX = PANEL_WIDTH * static_cast<double>(i % PANEL_COLUMNS);
        const double originY = TITLE_HEIGHT + PANEL_HEIGHT * static_cast<double>(i / PANEL_COLUMNS);
        const double left = originX + PANEL_LEFT;
        const double right = originX + PANEL_WIDTH - PANEL_RIGHT;
        const double top = originY + PANEL_TOP;
        const double bottom = originY + PANEL_HEIGHT - PANEL_BOTTOM;
        // Day d covers [d, d + 1) on the axis, so a step shows the share alive through the whole day.
        auto x = [&](double day) { return left + (right - left) * (day - 1.0) / static_cast<double>(days); };
        // SVG's y grows downwards, so values are measured up from the bottom. The clamp keeps a
        // line from running into the neighbouring panel.
        auto y = [&](double value) { return bottom - (bottom - top) * std::clamp(value / max, 0.0, 1.0); };
        chart.Text((left + right) / 2.0, originY + 16.0, series[i].title, "middle", 12.0);
        for (double v = 0.0; v <= max + valueStep / 1000.0; v += valueStep) {
            chart.Line(left, y(v), right, y(v), GRID);
            chart.Text(left - 4.0, y(v) + 4.0, percent ? Percent(v) : SvgChart::Number(v), "end", 10.0);
        }
        // Starts at 1, which x puts on the left edge: 37 days give step 10 and ticks at 1, 11, 21
        // and 31.
        for (double day = 1.0; day <= static_cast<double>(days) + 1e-9; day += dayStep) {
            chart.Line(x(day), bottom, x(day), bottom + 3.0, INK);
            chart.Text(x(day), bottom + 13.0, SvgChart::Number(day), "middle", 10.0);
        }
        chart.Line(left, bottom, right, bottom, INK);
        chart.Line(left, top, left, bottom, INK);
        chart.Text((left + right) / 2.0, bottom + 27.0, axis, "middle", 10.0);
        std::vector<SvgChart::Point> points;
        for (size_t d = 0; d < series[i].values.size(); ++d) {
            const double day = static_cast<double>(d) + 1.0;
            const double value = series[i].values[d];
            // Two points a day draw a staircase: shares 1.0 and 0.5 give (1, 100%), (2, 100%), (2,
            // 50%), (3, 50%), so the drop stands upright at the day's start. Means get one point
            // at the middle of the day, joined by sloping lines.
            if (percent) {
                points.emplace_back(x(day), y(value));
                points.emplace_back(x(day + 1.0), y(value));
            } else {
                points.emplace_back(x(day + 0.5), y(value));
            }
        }
        // The colour follows the position in series. The survival and kills charts both go through
        // the characters in model order, so a character keeps its colour and panel place in both.
        chart.Polyline(points, Colour(i));
    }
    return chart.Svg();
}

std::string ReportPage::DaysChart(const BalanceModel& model) {
    std::vector<BoxRow> rows;
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        rows.push_back({fmt::format("{} ({})", c.character, c.startWeapon), c.days});
    }
    return BoxPlot("Days survived per character (box: quartiles, bar: median, whiskers: range)", rows,
                   "days survived");
}

std::string ReportPage::SurvivalCharts(const BalanceModel& model) {
    std::vector<Series> series;
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        series.push_back(
            {fmt::format("{}: median {} days", c.character, SvgChart::Number(c.days.median)), c.survival});
    }
    return SmallMultiples("Survival: share of runs alive at the start of each day", series, 1.0, true, "day");
}

std::string ReportPage::KillsCharts(const BalanceModel& model) {
    std::vector<Series> series;
    double max = 1.0;
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        std::vector<double> values;
        // Stops at the first day with too few runs instead of skipping it, so the line has no gap
        // to bridge: completedBy of 8, 5, 3, 2 gives three points. The length test comes first,
        // but completedBy must still reach as far as killsPerDay.
        for (size_t d = 0; d < c.killsPerDay.size() && c.completedBy[d] >= MIN_RUNS_PER_KILLS_POINT; ++d) {
            values.push_back(c.killsPerDay[d]);
            // Only days that are drawn count towards the shared scale.
            max = std::max(max, c.killsPerDay[d]);
        }
        // Added even when no day qualified; leaving it out would shift the panels and colours of
        // the characters after it.
        series.push_back({c.character, std::move(values)});
    }
    return SmallMultiples(
        fmt::format("Kills per day: mean over the runs that completed the day (days that at least "
                    "{} runs completed)",
                    MIN_RUNS_PER_KILLS_POINT),
        series, max, false, "day");
}

std::string ReportPage::BossChart(const BalanceModel& model) {
    std::vector<BarRow> rows;
    for (const BalanceModel::BossRow& b : model.bosses()) {
        // The bar is in percent to match the 0 to 100 axis, while Percent takes the share itself:
        // a rate of 0.75 gives a bar of 75 and "(75%)".
        rows.push_back({b.boss, b.KillRate() * 100.0,
                        fmt::format("{} of {} killed ({})", b.killed, b.met, Percent(b.KillRate()))});
    }
    return BarChart("Boss kill rate: bosses killed of bosses met", rows, 100.0,
                    "% of the bosses met that were killed");
}

std::string ReportPage::WeaponCharts(const BalanceModel& model) {
    std::vector<BoxRow> boxes;
    std::vector<BarRow> bars;
    // With a floor of 1, low rates are not stretched over the full width: a best weapon at 0.4
    // kills per day fills 40% of the plot.
    double max = 1.0;
    for (const BalanceModel::WeaponRow& w : model.weapons()) {
        boxes.push_back({w.weapon, w.days});
        bars.push_back({w.weapon, w.killsPerDay, fmt::format("{:.1f} kills per day", w.killsPerDay)});
        max = std::max(max, w.killsPerDay);
    }
    // Two separate SVG elements in one string. Both lists are filled in the same loop, so the
    // weapons stand in the same order in each.
    return BoxPlot("Days survived per start weapon", boxes, "days survived") +
           BarChart("Kills per completed day per start weapon", bars, max, "kills per day");
}

std::string ReportPage::Tables(const BalanceModel& model) {
    std::string html =
        "<h2>Numbers per character</h2><table><tr><th>character</th><th>start weapon</th>"
        "<th>runs</th><th>failed</th><th>alive at cap</th><th>median days</th><th>quartiles</th>"
        "<th>range</th><th>mean kills</th></tr>";
    for (const BalanceModel::CharacterRow& c : model.characters()) {
        // The cells must follow the order of the nine headings above.
        html.append("<tr>")
            .append(Cell(c.character))
            .append(Cell(c.startWeapon))
            .append(Cell(std::to_string(c.runs)))
            .append(Cell(std::to_string(c.failed)))
            .append(Cell(std::to_string(c.capped)))
            .append(Cell(SvgChart::Number(c.days.median)))
            .append(Cell(SvgChart::Number(c.days.q1) + " – " + SvgChart::Number(c.days.q3)))
            .append(Cell(SvgChart::Number(c.days.min) + " – " + SvgChart::Number(c.days.max)))
            .append(Cell(fmt::format("{:.1f}", c.meanKills)))
            .append("</tr>");
    }
    html.append("</table><h2>Failed runs</h2>");
    // The first table is already closed here, so the sentence can take the place of the second
    // one.
    if (model.failures().empty()) return html.append("<p>None: every worker gave a result.</p>");
    html.append("<table><tr><th>character</th><th>seed</th><th>start weapon</th><th>why</th></tr>");
    for (const BalanceModel::FailedRun& f : model.failures()) {
        html.append("<tr>")
            .append(Cell(f.character))
            .append(Cell(std::to_string(f.seed)))
            .append(Cell(f.startWeapon))
            .append(Cell(f.why))
            .append("</tr>");
    }
    return html.append("</table>");
}

std::string ReportPage::Html(const BalanceModel& model, const About& about) {
    // This text does not pass through fmt, so the CSS braces stand single; inside a format string
    // they would have to be doubled.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Morvane balance "
        "report</title>"
        "<style>body{font-family:'DejaVu Sans',sans-serif;margin:24px auto;max-width:1080px;color:#222}"
        "h1{font-size:24px}h2{font-size:18px;margin-top:32px}svg{display:block;margin:8px 0}"
        "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px "
        "8px;text-align:left}"
        "th{background:#f0f0f0}p{max-width:900px}</style></head><body>";
    // The seeds text is escaped because it goes straight into the markup. The day shown is one
    // past the cap: a cap of 30 reads as given up at the start of day 31.
    html.append("<h1>Morvane Survival: balance report</h1>")
        .append(
            fmt::format("<p>{} characters, seeds {}: {} autoplayed runs in worker processes, {} at once, "
                        "{:.0f} s in all. Each run starts from a new profile with the character at level 1 "
                        "and is given up at the start of day {} at the latest.</p>",
                        model.characters().size(), SvgChart::Escape(about.seeds), about.workerRuns,
                        about.jobs, about.wallSeconds, about.dayCap + 1));
    // Charts are appended unescaped, since they are finished markup.
    html.append("<h2>Days survived</h2>").append(DaysChart(model));
    html.append("<h2>Survival curves</h2>").append(SurvivalCharts(model));
    html.append("<h2>Kills per day</h2>").append(KillsCharts(model));
    html.append("<h2>Bosses</h2>");
    // Without bosses the chart would be an empty axis, so a sentence stands in for it.
    html.append(model.bosses().empty() ? std::string("<p>No run met a boss.</p>") : BossChart(model));
    html.append("<h2>Start weapons</h2>")
        .append(
            fmt::format("<p>{} plays each start weapon of the characters above with the same seeds, so the "
                        "weapon is the only difference.</p>",
                        SvgChart::Escape(about.weaponCharacter)))
        .append(WeaponCharts(model));
    html.append(Tables(model));
    return html.append("</body></html>\n");
}

bool ReportPage::Write(const std::string& path, const BalanceModel& model, const About& about,
                       std::string& error) {
    // Replaces an earlier report at this path. The folder must exist, as opening a stream makes
    // none; if opening fails, the stream is already in a failed state and the check below reports
    // the path.
    std::ofstream out(path, std::ios::trunc);
    out << Html(model, about);
    if (out) return true;
    error = std::string("cannot write ").append(path);
    return false;
}
