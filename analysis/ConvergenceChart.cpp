// SPDX-License-Identifier: MIT
#include "analysis/ConvergenceChart.h"

#include "analysis/ChartLegend.h"
#include "analysis/RoundTicks.h"
#include "analysis/SvgCanvas.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// Draws estimates against the points used, as panels in one SVG, and measures everything before it
// draws. A first pass over the panels gathers the shares, the legend's entries and the largest
// estimate; a second finds the value range, its intervals capped by that estimate. The ticks, the
// label widths, the columns and at last the canvas's size follow from these. Names, grid and
// labels of all panels are drawn first, then the lines and whiskers over them, both loops placing
// things through the same few lambdas.
constexpr double PLOT_HEIGHT = 90;
constexpr double MIN_PLOT_WIDTH = 120;
constexpr double MARGIN = 8;
constexpr double LINE = 14;
// The widest a row of panels grows: about the width of the report's page.
constexpr double ROW_WIDTH = 1000;
// Half the width of the short bar at each end of a whisker.
constexpr double CAP = 2;
// The lines of one panel side by side at each share, so that whiskers do not hide
// each other.
constexpr double SHIFT = 4;

} // namespace

std::string ConvergenceChart::Svg(std::string_view label, const std::vector<Panel>& panels)
{
    std::vector<std::int64_t> shares;
    double largest = 0;
    // Both ends start at 0, so the range holds 0 even when every estimate lies on one side of it.
    double low = 0;
    double high = 0;
    double names = 0;
    std::vector<ChartLegend::Entry> legend;
    for (const Panel& panel : panels) {
        names = std::max(names, SvgCanvas::TextWidth(panel.Name));
        for (const Line& line : panel.Lines) {
            // One entry per label, in the order the labels first appear. A later line with the
            // same label adds none, so lines that share a label need the same Type for the legend
            // to be true of them.
            if (std::none_of(legend.begin(), legend.end(), [&](const ChartLegend::Entry& entry) {
                    return entry.Label == line.Label;
                })) {
                legend.push_back({line.Label, line.Type, ChartLegend::Sample::Line});
            }
            for (const ConvergencePoint& point : line.Points) {
                shares.push_back(point.Points);
                largest = point.Value ? std::max(largest, std::abs(*point.Value)) : largest;
            }
        }
    }
    // As in a bar chart: an absurd interval runs off the panel, not the axis away.
    const double reach = std::max(1.0, largest);
    for (const Panel& panel : panels) {
        for (const Line& line : panel.Lines) {
            for (const ConvergencePoint& point : line.Points) {
                if (point.Value) {
                    // With a largest estimate of 0.8 the reach is 1, so an estimate of 0.5 with a
                    // half-width of 7 widens the range only to -0.5 and 1.5.
                    const double conf = std::min(point.Conf.value_or(0.0), reach);
                    low = std::min(low, *point.Value - conf);
                    high = std::max(high, *point.Value + conf);
                }
            }
        }
    }
    // The lines repeat each other's shares. Sorted and without duplicates they give one slot each,
    // and slot's binary search relies on that order.
    std::sort(shares.begin(), shares.end());
    shares.erase(std::unique(shares.begin(), shares.end()), shares.end());
    const RoundTicks ticks(low, high, 5);
    double shareLabels = 0;
    for (const std::int64_t share : shares) {
        shareLabels = std::max(shareLabels, SvgCanvas::TextWidth(std::to_string(share)));
    }
    double valueLabels = 0;
    for (const double tick : ticks.Values()) {
        valueLabels = std::max(valueLabels, SvgCanvas::TextWidth(ticks.Label(tick)));
    }
    // Each share's label within its own slot, each name within its panel.
    const double plotWidth = std::max(
        {MIN_PLOT_WIDTH, names, (shareLabels + MARGIN) * static_cast<double>(shares.size())});
    const double left = MARGIN + valueLabels + MARGIN;
    const double panelWidth = plotWidth + 2 * MARGIN;
    // At least one column, even for no panels or for a panel wider than the row, as the next line
    // divides by it. With left at 50 and panels 136 wide, 950 / 136 gives 6 columns.
    const std::size_t columns = std::max<std::size_t>(
        1, std::min(panels.size(), static_cast<std::size_t>((ROW_WIDTH - left) / panelWidth)));
    // Rounded up: 7 panels in 6 columns take (7 + 5) / 6 = 2 rows.
    const std::size_t rows = (panels.size() + columns - 1) / columns;
    const double width = left + panelWidth * static_cast<double>(columns);
    const double legendHeight = ChartLegend::Height(legend, left, width - left);
    const double panelHeight = LINE + 4 + PLOT_HEIGHT + LINE + 6;
    const double top = MARGIN + legendHeight;
    SvgCanvas canvas(width, top + panelHeight * static_cast<double>(rows) + MARGIN, "convergence",
                     label);
    ChartLegend::Draw(canvas, legend, left, MARGIN, width - left);

    // The middle of a share's slot, by its place among the shares and not by its size: of 64, 128,
    // 256 and 512 on a plot 120 wide, 128 lies at 1.5 * 120 / 4 = 45.
    const auto slot = [&](std::int64_t share) {
        const auto at = std::lower_bound(shares.begin(), shares.end(), share) - shares.begin();
        return (static_cast<double>(at) + 0.5) * plotWidth / static_cast<double>(shares.size());
    };
    // SVG's y grows downwards, so the lowest tick lies at the plot's bottom. The clamp stops an
    // interval that leaves the axis at the panel's edge, where it would otherwise cross its
    // neighbours.
    const auto y = [&](double plotTop, double value) {
        value = std::clamp(value, ticks.Low(), ticks.High());
        return plotTop + PLOT_HEIGHT -
               (value - ticks.Low()) / (ticks.High() - ticks.Low()) * PLOT_HEIGHT;
    };
    const auto panelLeft = [&](std::size_t p) {
        return left + panelWidth * static_cast<double>(p % columns);
    };
    const auto plotTop = [&](std::size_t p) {
        return top + panelHeight * static_cast<double>(p / columns) + LINE + 4;
    };
    // The grid of all panels gathers in two paths, so that the line at 0 can have a style of its
    // own.
    std::string grid;
    std::string zero;
    for (std::size_t p = 0; p < panels.size(); ++p) {
        canvas.Text(panelLeft(p), plotTop(p) - 5, panels[p].Name);
        for (const double tick : ticks.Values()) {
            (tick == 0 ? zero : grid) += SvgCanvas::Move(panelLeft(p), y(plotTop(p), tick)) + 'h' +
                                         SvgCanvas::Number(plotWidth);
            // Only the first panel of each row has value labels, as all panels share the axis.
            if (p % columns == 0) {
                canvas.Text(left - MARGIN, y(plotTop(p), tick) + 4, ticks.Label(tick),
                            SvgCanvas::Anchor::End);
            }
        }
        for (const std::int64_t share : shares) {
            canvas.Text(panelLeft(p) + slot(share), plotTop(p) + PLOT_HEIGHT + LINE,
                        std::to_string(share), SvgCanvas::Anchor::Middle);
        }
    }
    canvas.Path(grid, "grid");
    canvas.Path(zero, "zero");
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const std::vector<Line>& lines = panels[p].Lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // Centred on the slot: two lines are moved by -2 and 2, three by -4, 0 and 4.
            const double shift =
                (static_cast<double>(l) - static_cast<double>(lines.size() - 1) / 2) * SHIFT;
            std::string path;
            std::string whiskers;
            for (const ConvergencePoint& point : lines[l].Points) {
                // A share without an estimate is left out, and the line runs straight from the
                // estimate before it to the one after.
                if (!point.Value) {
                    continue;
                }
                const double px = panelLeft(p) + slot(point.Points) + shift;
                const double py = y(plotTop(p), *point.Value);
                path += path.empty() ? SvgCanvas::Move(px, py) : SvgCanvas::To(px, py);
                if (point.Conf) {
                    // Both ends go through y and its clamp, so a whisker that is cut off has its
                    // bar on the panel's edge.
                    const double lo = y(plotTop(p), *point.Value - *point.Conf);
                    const double hi = y(plotTop(p), *point.Value + *point.Conf);
                    whiskers += SvgCanvas::Move(px, lo) + 'V' + SvgCanvas::Number(hi) +
                                SvgCanvas::Move(px - CAP, lo) + 'h' + SvgCanvas::Number(2 * CAP) +
                                SvgCanvas::Move(px - CAP, hi) + 'h' + SvgCanvas::Number(2 * CAP);
                }
            }
            canvas.Path(path, lines[l].Type);
            canvas.Path(whiskers, lines[l].Type + " whisker");
        }
    }
    return canvas.Svg();
}

} // namespace pelloria
