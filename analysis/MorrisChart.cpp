// SPDX-License-Identifier: MIT
#include "analysis/MorrisChart.h"

#include "analysis/RoundTicks.h"
#include "analysis/SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pelloria {

namespace {

constexpr double PLOT_WIDTH = 420;
constexpr double PLOT_HEIGHT = 260;
constexpr double MARGIN = 8;
constexpr double LINE = 14;
constexpr double RADIUS = 4;
constexpr double CAP = 3;

struct Placed {
    double Left;
    double Right;
    double Baseline;
};

bool Overlaps(const Placed& a, const Placed& b)
{
    return a.Left < b.Right && b.Left < a.Right && std::abs(a.Baseline - b.Baseline) < LINE;
}

} // namespace

std::string MorrisChart::Svg(std::string_view label, const std::vector<Point>& points,
                             std::optional<double> noise)
{
    double right = noise.value_or(0.0);
    double upper = 0;
    double names = 0;
    for (const Point& point : points) {
        right = std::max(right, point.MuStar);
        upper = std::max(upper, point.Sigma);
        names = std::max(names, SvgCanvas::TextWidth(point.Name));
    }
    // A whisker widens the axis by the largest mu* at most: an absurd interval
    // runs off the plot and leaves the points legible.
    const double reach = right;
    for (const Point& point : points) {
        right = std::max(right, point.MuStar + std::min(point.Conf.value_or(0.0), reach));
    }
    // The noise line's name may stand at the plot's right end too.
    names = std::max(names, SvgCanvas::TextWidth("noise"));
    const RoundTicks xTicks(0, right);
    const RoundTicks yTicks(0, upper);
    double yLabels = SvgCanvas::TextWidth("\u03c3");
    for (const double tick : yTicks.Values()) {
        yLabels = std::max(yLabels, SvgCanvas::TextWidth(yTicks.Label(tick)));
    }
    const double left = MARGIN + yLabels + MARGIN;
    // Above the plot: sigma's name and the noise line's, clear of the top tick's
    // label; below: the ticks and mu*'s name.
    const double top = MARGIN + 2 * LINE;
    const double heading = MARGIN + LINE - 2;
    const double bottom = top + PLOT_HEIGHT;
    // A name sits right of its point and may start at the plot's right edge.
    const double width = left + PLOT_WIDTH + RADIUS + 4 + names + MARGIN;
    SvgCanvas canvas(width, bottom + 2 * LINE + MARGIN, "morris", label);
    const auto x = [&](double value) {
        value = std::clamp(value, xTicks.Low(), xTicks.High());
        return left + (value - xTicks.Low()) / (xTicks.High() - xTicks.Low()) * PLOT_WIDTH;
    };
    const auto y = [&](double value) {
        return bottom - (value - yTicks.Low()) / (yTicks.High() - yTicks.Low()) * PLOT_HEIGHT;
    };

    std::string grid;
    for (const double tick : xTicks.Values()) {
        grid += SvgCanvas::Move(x(tick), top) + 'V' + SvgCanvas::Number(bottom);
        canvas.Text(x(tick), bottom + LINE + 1, xTicks.Label(tick), SvgCanvas::Anchor::Middle);
    }
    for (const double tick : yTicks.Values()) {
        grid += SvgCanvas::Move(left, y(tick)) + 'H' + SvgCanvas::Number(left + PLOT_WIDTH);
        canvas.Text(left - MARGIN, y(tick) + 4, yTicks.Label(tick), SvgCanvas::Anchor::End);
    }
    canvas.Path(grid, "grid");
    canvas.Path(SvgCanvas::Move(left, top) + 'V' + SvgCanvas::Number(bottom) + 'H' +
                    SvgCanvas::Number(left + PLOT_WIDTH),
                "zero");
    canvas.Text(MARGIN, heading, "\u03c3", SvgCanvas::Anchor::Start, "axis");
    canvas.Text(left + PLOT_WIDTH, bottom + 2 * LINE + 2, "\u03bc*", SvgCanvas::Anchor::End,
                "axis");
    if (noise) {
        canvas.Line(x(*noise), top, x(*noise), bottom, "noise");
        // Right of its line, clear of sigma's name at the top left.
        canvas.Text(x(*noise) + 3, heading, "noise", SvgCanvas::Anchor::Start, "noise-label");
    }

    std::string whiskers;
    std::string dots;
    for (const Point& point : points) {
        const double py = y(point.Sigma);
        if (point.Conf) {
            const double lo = x(point.MuStar - *point.Conf);
            const double hi = x(point.MuStar + *point.Conf);
            whiskers += SvgCanvas::Move(lo, py) + 'H' + SvgCanvas::Number(hi) +
                        SvgCanvas::Move(lo, py - CAP) + 'v' + SvgCanvas::Number(2 * CAP) +
                        SvgCanvas::Move(hi, py - CAP) + 'v' + SvgCanvas::Number(2 * CAP);
        }
        // A circle as two arcs, so that all points share one path.
        const double px = x(point.MuStar);
        dots += SvgCanvas::Move(px - RADIUS, py) + "a4 4 0 1 0 8 0a4 4 0 1 0-8 0";
    }
    canvas.Path(whiskers, "whisker");
    canvas.Path(dots, "point");

    // Names from the top down, each moved down (or, at the bottom, up) off the
    // names already placed, and all above the ticks' labels.
    const double lowest = bottom - 3;
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return points[a].Sigma > points[b].Sigma;
    });
    std::vector<Placed> placed;
    std::string leaders;
    for (const std::size_t i : order) {
        const Point& point = points[i];
        const double px = x(point.MuStar);
        const double py = y(point.Sigma);
        Placed name{px + RADIUS + 3, px + RADIUS + 3 + SvgCanvas::TextWidth(point.Name),
                    std::min(py + 4, lowest)};
        const auto clash = [&] {
            return std::any_of(placed.begin(), placed.end(),
                               [&](const Placed& other) { return Overlaps(name, other); });
        };
        const double wanted = name.Baseline;
        while (clash() && name.Baseline + LINE <= lowest) {
            name.Baseline += LINE;
        }
        if (clash()) {
            name.Baseline = wanted;
            while (clash() && name.Baseline - LINE >= top + LINE) {
                name.Baseline -= LINE;
            }
        }
        if (std::abs(name.Baseline - wanted) > 1) {
            leaders +=
                SvgCanvas::Move(px + RADIUS, py) + SvgCanvas::To(name.Left - 1, name.Baseline - 4);
        }
        canvas.Text(name.Left, name.Baseline, point.Name, SvgCanvas::Anchor::Start, "label");
        placed.push_back(name);
    }
    canvas.Path(leaders, "leader");
    return canvas.Svg();
}

} // namespace pelloria
