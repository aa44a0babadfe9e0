// SPDX-License-Identifier: MIT
#include "analysis/FindReport.h"

#include "analysis/BarChart.h"
#include "analysis/CommandCode.h"
#include "analysis/ExperimentReport.h"
#include "analysis/HtmlText.h"
#include "analysis/RoundTicks.h"
#include "analysis/SvgCanvas.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pelloria {

namespace {

// Builds the page of a --find search as one string. FindReport::Html writes the head and styles,
// then the rounds' tables and chart, then one section for each box, into which BoxSection puts the
// box's table, its SVG figures and its replays. The trajectory and the plane share Plot for
// turning values into picture coordinates. Settings are known by their index in Ranges, which the
// boxes' limits and the columns of the rows' points must follow. Nothing is kept between calls.
constexpr std::string_view FIND_STYLE =
    ".hit{fill:#c0392b}.miss{fill:#9bb7d9}.box{fill:none;stroke:#222;stroke-width:1.6}\n"
    ".full{fill:#e6e6e6}.limits{fill:#2f6cc0}.chosen{fill:#d26a12;stroke:#222}\n"
    ".axisline{stroke:#777;fill:none}\n";

// Three significant digits rather than fixed decimals, so that a small density or quasi-p keeps
// its leading digits.
std::string Short(double value)
{
    return NumberText::Significant(value, 3);
}

// A limit of a box: a setting's value.
std::string Whole(double value)
{
    // Limits are held as doubles although settings are whole numbers. A half rounds away from
    // zero, so 2.5 reads 3.
    return std::to_string(std::llround(value));
}

// Axes with round ticks over [low, high] on both sides, in a frame of `width` x
// `height` with margins; returns the maps from values to the picture.
struct Plot {
    // The frame's place inside the picture. The 60 on the left leaves room for the y labels and
    // the 14 on top for the y axis's name; callers add 20 on the right and 44 below when they size
    // the canvas.
    double Left = 60;
    double Top = 14;
    double Width = 420;
    double Height = 300;
    RoundTicks X;
    RoundTicks Y;

    // Positions are scaled by the ticks' Low() and High(), not by the limits given here, so code
    // that asks whether a point lies in the frame must ask the ticks too.
    Plot(double xLow, double xHigh, double yLow, double yHigh) : X(xLow, xHigh), Y(yLow, yHigh) {}
    double Px(double x) const
    {
        // Over 0 to 1, x = 0.5 lands at 60 + 0.5 * 420 = 270. The tiny floor keeps an axis of no
        // extent from dividing by zero.
        return Left + (x - X.Low()) / std::max(1e-12, X.High() - X.Low()) * Width;
    }
    double Py(double y) const
    {
        // SVG's y grows downwards, so the value is taken from the bottom edge: over 0 to 1, y = 0
        // lands at 314 and y = 1 at 14.
        return Top + Height - (y - Y.Low()) / std::max(1e-12, Y.High() - Y.Low()) * Height;
    }
    // Call this before drawing data: SVG paints in document order, so a grid added later would
    // cover the points.
    void Axes(SvgCanvas& svg, std::string_view xName, std::string_view yName) const
    {
        for (const double x : X.Values()) {
            svg.Line(Px(x), Top, Px(x), Top + Height, "grid");
            svg.Text(Px(x), Top + Height + 16, X.Label(x), SvgCanvas::Anchor::Middle);
        }
        for (const double y : Y.Values()) {
            svg.Line(Left, Py(y), Left + Width, Py(y), "grid");
            svg.Text(Left - 6, Py(y) + 4, Y.Label(y), SvgCanvas::Anchor::End);
        }
        svg.Rect(Left, Top, Width, Height, "axisline");
        svg.Text(Left + Width / 2, Top + Height + 34, xName, SvgCanvas::Anchor::Middle, "axis");
        svg.Text(Left, Top - 2, yName, SvgCanvas::Anchor::Start, "axis");
    }
};

std::string RoundsSection(const FindReportInput& input)
{
    std::string out = "<section id=\"rounds\">\n<h2>Rounds</h2>\n<p>Outcome sought: <strong>" +
                      HtmlText(input.Outcome) + "</strong> \u00b7 " + std::to_string(input.Runs) +
                      (input.Runs == 1 ? " run" : " runs") + " of each row";
    // A step count of 0 is left out of the line rather than shown as 0 steps.
    if (input.Steps > 0) {
        out += " \u00b7 " + std::to_string(input.Steps) + " steps";
    }
    out += "</p>\n<table>\n<thead><tr><th class=\"text\">setting</th><th>from</th><th>to</th>"
           "</tr></thead>\n<tbody>\n";
    for (const VariedSetting& range : input.Ranges) {
        out += "<tr><td class=\"text\">" + HtmlText(range.Name) + "</td><td>" +
               std::to_string(range.Lo) + "</td><td>" + std::to_string(range.Hi) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n<table>\n<thead><tr><th>round</th><th>rows</th><th>rows with "
           "the outcome</th><th>best box's density</th></tr></thead>\n<tbody>\n";
    // Filled in the same pass as the table, so the chart's bands and the table's lines keep the
    // same order.
    std::vector<BarChart::Band> bands;
    for (const FindReportInput::Round& round : input.Rounds) {
        out += "<tr><td>" + std::to_string(round.Number) + "</td><td>" +
               std::to_string(round.Rows) + "</td><td>" + std::to_string(round.HitRows) +
               "</td><td>" + Short(round.BestDensity) + "</td></tr>\n";
        bands.push_back({"round " + std::to_string(round.Number),
                         {BarChart::Bar{static_cast<double>(round.HitRows), std::nullopt}}});
    }
    out += "</tbody>\n</table>\n";
    out += SvgCanvas::Inline(BarChart::Svg("rounds", "rows with the outcome, round by round",
                                           {{"rows with the outcome", "bar s1"}}, bands));
    return out + "</section>\n";
}

// Both axes run from 0 to 1 because coverage and density are shares. The box must have a
// trajectory, and Chosen must be an index into it. The number is the one shown to readers, counted
// from 1.
std::string TrajectorySvg(const PrimBox& box, std::size_t number)
{
    Plot plot(0, 1, 0, 1);
    SvgCanvas svg(plot.Left + plot.Width + 20, plot.Top + plot.Height + 44, "trajectory",
                  "box " + std::to_string(number) + ": peeling trajectory");
    plot.Axes(svg, "coverage", "density");
    std::string line;
    for (const PrimShares& step : box.Trajectory) {
        // The first step moves the pen and each later one draws to its point, so the line follows
        // the order in which the steps are stored.
        line += (line.empty() ? SvgCanvas::Move(plot.Px(step.Coverage), plot.Py(step.Density))
                              : SvgCanvas::To(plot.Px(step.Coverage), plot.Py(step.Density)));
    }
    svg.Path(line, "line s1");
    const PrimShares& chosen = box.Trajectory[box.Chosen];
    // An 8 by 8 square centred on the kept step, added after the line so that it lies on top.
    svg.Rect(plot.Px(chosen.Coverage) - 4, plot.Py(chosen.Density) - 4, 8, 8, "chosen");
    return svg.Svg();
}

// Each restricted setting gets one row: a grey bar for its full range with the box's limits drawn
// over it. Every row has its own scale, so bars of settings with very different ranges can be
// compared as shares.
std::string LimitsSvg(const FindReportInput& input, const PrimBox& box, std::size_t number)
{
    double nameWidth = 0;
    for (const PrimLimit& limit : box.Restricted) {
        // The name column is as wide as the longest name, so that the bars start at one x and no
        // name runs into them.
        nameWidth = std::max(nameWidth, SvgCanvas::TextWidth(input.Ranges[limit.Setting].Name));
    }
    const double left = nameWidth + 12;
    const double width = 360;
    const double band = 24;
    SvgCanvas svg(left + width + 230, band * static_cast<double>(box.Restricted.size()) + 8,
                  "limits", "box " + std::to_string(number) + ": limits against the full ranges");
    double y = 4;
    for (const PrimLimit& limit : box.Restricted) {
        const VariedSetting& range = input.Ranges[limit.Setting];
        // At least 1, so that a setting whose ends are equal does not divide by zero. With a range
        // of 0 to 200, limits of 50 and 100 start the bar 90 units in and make it 90 wide, out of
        // 360.
        const double span = std::max(1, range.Hi - range.Lo);
        const auto at = [&](double value) { return left + (value - range.Lo) / span * width; };
        svg.Text(left - 6, y + 15, range.Name, SvgCanvas::Anchor::End);
        svg.Rect(left, y + 4, width, 14, "full");
        // At least 2 units wide, so that limits which meet in a single value can still be seen.
        svg.Rect(at(limit.Lo), y + 4, std::max(2.0, at(limit.Hi) - at(limit.Lo)), 14, "limits");
        svg.Text(left + width + 6, y + 15,
                 Whole(limit.Lo) + " \u2013 " + Whole(limit.Hi) + " of " +
                     std::to_string(range.Lo) + " \u2013 " + std::to_string(range.Hi));
        y += band;
    }
    return svg.Svg();
}

// The two settings the box narrows most, as a share of their ranges; with one
// restriction, it and the next setting.
std::pair<std::size_t, std::size_t> PlaneOf(const FindReportInput& input, const PrimBox& box)
{
    // At least two settings are needed, since two entries are read at the end; BoxSection checks
    // this before it asks for the plane.
    std::vector<std::size_t> order(input.Ranges.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto share = [&](std::size_t setting) {
        const double span = std::max(1, input.Ranges[setting].Hi - input.Ranges[setting].Lo);
        // A smaller share is a tighter restriction: 10 wide out of 200 gives 0.05 and comes before
        // 50 out of 100, which gives 0.5.
        return (box.Limits[setting].second - box.Limits[setting].first) / span;
    };
    // The stable sort leaves equal shares in the order of Ranges, so the same input picks the same
    // plane.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return share(a) < share(b); });
    return {order[0], order[1]};
}

std::string PlaneSvg(const FindReportInput& input, const PrimBox& box, std::size_t number)
{
    const auto [sx, sy] = PlaneOf(input, box);
    const VariedSetting& rx = input.Ranges[sx];
    const VariedSetting& ry = input.Ranges[sy];
    // Around the box: as wide again on each side, or a twentieth of the range,
    // within the range.
    const auto around = [&](std::size_t setting, const VariedSetting& range) {
        const auto [lo, hi] = box.Limits[setting];
        // The + 1 counts the whole values from lo to hi, so a single-value box still has a margin.
        // For a range of 0 to 1000, a box of 400 to 420 has margin max(21, 50) = 50 and shows 350
        // to 470; one of 100 to 300 has margin 201 and shows 0 to 501.
        const double margin = std::max(hi - lo + 1, (range.Hi - range.Lo) / 20.0);
        return std::pair{std::max<double>(range.Lo, lo - margin),
                         std::min<double>(range.Hi, hi + margin)};
    };
    const auto [xLow, xHigh] = around(sx, rx);
    const auto [yLow, yHigh] = around(sy, ry);
    Plot plot(xLow, xHigh, yLow, yHigh);
    SvgCanvas svg(plot.Left + plot.Width + 20, plot.Top + plot.Height + 44, "plane",
                  "box " + std::to_string(number) + ": rows in the plane of " + rx.Name + " and " +
                      ry.Name);
    plot.Axes(svg, rx.Name, ry.Name);
    const PrimRows& rows = input.Rows;
    // A row is a hit when its share is above 0, so one run with the outcome among several is
    // enough.
    std::vector<std::size_t> hits;
    std::vector<std::size_t> misses;
    for (std::size_t row = 0; row < rows.Points.size(); ++row) {
        const std::vector<double>& p = rows.Points[row];
        // Tested against the axes' own ends, so just the rows that fall within the frame are
        // drawn. The other settings are not looked at: a row seen inside the drawn box may lie
        // outside the real one in another setting.
        if (p[sx] >= plot.X.Low() && p[sx] <= plot.X.High() && p[sy] >= plot.Y.Low() &&
            p[sy] <= plot.Y.High()) {
            (rows.Shares[row] > 0 ? hits : misses).push_back(row);
        }
    }
    // Hits take their places first. If there are more than PLANE_ROWS, those earliest in row order
    // stay.
    hits.resize(std::min(hits.size(), FindReport::PLANE_ROWS));
    const std::size_t room = FindReport::PLANE_ROWS - hits.size();
    std::string missPath;
    // Takes every stride-th miss, which thins them evenly over the row order. With 1000 hits, room
    // is 3000; 10000 misses then give a stride of 10000 / 3000 + 1 = 4, and 2500 are drawn.
    const std::size_t stride =
        misses.size() > room ? misses.size() / std::max<std::size_t>(1, room) + 1 : 1;
    for (std::size_t i = 0; i < misses.size(); i += stride) {
        const std::vector<double>& p = rows.Points[misses[i]];
        // Each row is a small closed square, moved back by half its side to centre it. All of them
        // share one path element, which keeps the page far smaller than an element for each row.
        missPath += SvgCanvas::Move(plot.Px(p[sx]) - 1.5, plot.Py(p[sy]) - 1.5) + "h3v3h-3z";
    }
    std::string hitPath;
    for (const std::size_t row : hits) {
        const std::vector<double>& p = rows.Points[row];
        hitPath += SvgCanvas::Move(plot.Px(p[sx]) - 2, plot.Py(p[sy]) - 2) + "h4v4h-4z";
    }
    // Misses go in before hits and the box last, so that hits are not hidden among misses and the
    // outline stays visible.
    if (!missPath.empty()) {
        svg.Path(missPath, "miss");
    }
    if (!hitPath.empty()) {
        svg.Path(hitPath, "hit");
    }
    const double x0 = plot.Px(box.Limits[sx].first);
    const double x1 = plot.Px(box.Limits[sx].second);
    // The upper limit gives the top edge, because Py turns the axis over; swapped, the height
    // would come out negative.
    const double y0 = plot.Py(box.Limits[sy].second);
    const double y1 = plot.Py(box.Limits[sy].first);
    svg.Rect(x0, y0, std::max(1.0, x1 - x0), std::max(1.0, y1 - y0), "box");
    return svg.Svg();
}

// The index counts from 0 and is what Replay::Box refers to; the heading, the section's id and the
// pictures use index + 1.
std::string BoxSection(const FindReportInput& input, const PrimBox& box, std::size_t index)
{
    const std::size_t number = index + 1;
    std::string out = "<section id=\"box-" + std::to_string(number) + "\">\n<h2>Box " +
                      std::to_string(number) + "</h2>\n<p>coverage " + Short(box.Shares.Coverage) +
                      " \u00b7 density " + Short(box.Shares.Density) + " \u00b7 mass " +
                      Short(box.Shares.Mass) + " \u00b7 " + std::to_string(box.Rows.size()) +
                      " rows</p>\n<table>\n<thead><tr><th class=\"text\">setting</th><th>lo</th>"
                      "<th>hi</th><th>full range</th><th>qp</th></tr></thead>\n<tbody>\n";
    for (const PrimLimit& limit : box.Restricted) {
        const VariedSetting& range = input.Ranges[limit.Setting];
        out += "<tr><td class=\"text\">" + HtmlText(range.Name) + "</td><td>" + Whole(limit.Lo) +
               "</td><td>" + Whole(limit.Hi) + "</td><td>" + std::to_string(range.Lo) + " \u2013 " +
               std::to_string(range.Hi) + "</td><td>" + Short(limit.QuasiP) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
    out += "<figure><figcaption>Peeling trajectory; the box kept is marked</figcaption>\n" +
           SvgCanvas::Inline(TrajectorySvg(box, number)) + "</figure>\n";
    out += "<figure><figcaption>Limits against the full ranges</figcaption>\n" +
           SvgCanvas::Inline(LimitsSvg(input, box, number)) + "</figure>\n";
    // With a single varied setting there is no plane to draw, and PlaneOf could not pick a second
    // axis.
    if (input.Ranges.size() >= 2) {
        out += "<figure><figcaption>The rows around it in the plane of its two most "
               "restricting settings: red where the outcome held</figcaption>\n" +
               SvgCanvas::Inline(PlaneSvg(input, box, number)) + "</figure>\n";
    }
    // Replays holds the runs of all boxes in one list, so this box's are picked out here. They are
    // gathered before anything is written, so that a box without any gets neither the sentence nor
    // an empty list.
    std::string replays;
    for (const FindReportInput::Replay& replay : input.Replays) {
        if (replay.Box != index) {
            continue;
        }
        replays.append("<li>row ")
            .append(std::to_string(replay.Row))
            .append(", run ")
            .append(std::to_string(replay.Replicate))
            .append(": ")
            .append(CommandCode(replay.Options.WindowCommand()))
            .append("<br>page parameters: ")
            .append(CommandCode(std::string("?").append(replay.Options.PageQuery())))
            .append("</li>\n");
    }
    if (!replays.empty()) {
        out.append("<p>Runs inside it where the outcome held, to replay:</p>\n")
            .append("<ul class=\"replays\">\n")
            .append(replays)
            .append("</ul>\n");
    }
    return out + "</section>\n";
}

} // namespace

std::string FindReport::Html(const FindReportInput& input)
{
    // The policy blocks every load but inline styles and data: images, so the page must carry all
    // it shows; a script or an outside font added here would not work.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      "'none'; style-src 'unsafe-inline'; img-src data:\">\n"
                      "<title>Pelloria regime report</title>\n<style>\n";
    out += ReportStyle();
    // Comes after the shared sheet, so that where both style a class with equal weight, the rule
    // here wins.
    out += FIND_STYLE;
    out += "</style>\n</head>\n<body>\n<h1>Pelloria regime report</h1>\n<section id=\"run\">\n"
           "<p>Command line: " +
           CommandCode(input.CommandLine) + "</p>\n<p>Version: " + HtmlText(input.Version) +
           "</p>\n</section>\n";
    out += RoundsSection(input);
    if (input.Boxes.empty()) {
        out += "<section id=\"boxes\">\n<h2>Boxes</h2>\n<p>No box: the outcome held in no "
               "region denser than the rest.</p>\n</section>\n";
    }
    for (std::size_t box = 0; box < input.Boxes.size(); ++box) {
        out += BoxSection(input, input.Boxes[box], box);
    }
    return out + "</body>\n</html>\n";
}

} // namespace pelloria
