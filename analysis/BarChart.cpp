// SPDX-License-Identifier: MIT
#include "analysis/BarChart.h"

#include "analysis/ChartLegend.h"
#include "analysis/RoundTicks.h"
#include "analysis/SvgCanvas.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// Lays out a horizontal bar chart and returns it as SVG text. The names and bars are measured
// first, since they fix the axis, the left column and the canvas size, and the canvas is made only
// once these are known. Drawing then goes from background to foreground: shaded bands, grid, bars,
// whiskers, zero line and names. Horizontal positions of data go through one mapping, which holds
// them inside the axis.
constexpr double PLOT = 420;
constexpr double BAR = 9;
constexpr double GAP = 2;
constexpr double PAD = 5;
constexpr double MARGIN = 6;
// Below the bands: the tick labels.
constexpr double AXIS = 22;
// A whisker's end caps reach this far either side of its line.
constexpr double CAP = 3;

} // namespace

std::string BarChart::Svg(std::string_view chartType, std::string_view label,
                          const std::vector<Kind>& kinds, const std::vector<Band>& bands,
                          std::optional<std::pair<double, double>> range)
{
    double largest = 0;
    double names = 0;
    for (const Band& band : bands) {
        names = std::max(names, SvgCanvas::TextWidth(band.Name));
        for (const std::optional<Bar>& bar : band.Bars) {
            largest = bar ? std::max(largest, std::abs(bar->Value)) : largest;
        }
    }
    // A whisker widens the axis by as much as the largest bar at most (or 1): an
    // absurd interval (1e17) runs off the chart's end and leaves the bars legible.
    const double reach = std::max(1.0, largest);
    // Both ends start at 0, so the measured axis includes 0 even when the bars all lie on one side
    // of it.
    double low = 0;
    double high = 0;
    for (const Band& band : bands) {
        for (const std::optional<Bar>& bar : band.Bars) {
            if (bar) {
                // A lone bar of 0.4 with a half-width of 1e17 has a reach of 1, so the axis is
                // asked to span -0.6 to 1.4.
                const double conf = std::min(bar->Conf.value_or(0.0), reach);
                low = std::min(low, bar->Value - conf);
                high = std::max(high, bar->Value + conf);
            }
        }
    }
    // A given range replaces the measured one entirely, even where bars go beyond it.
    if (range) {
        std::tie(low, high) = *range;
    }
    const RoundTicks ticks(low, high);
    const double left = MARGIN + names + MARGIN;
    const std::vector<double> values = ticks.Values();
    // The last tick's label is centred on the plot's end and may stick out by half.
    const double right = MARGIN + SvgCanvas::TextWidth(ticks.Label(values.back())) / 2;
    const double width = left + PLOT + right;

    std::vector<ChartLegend::Entry> legend;
    for (const Kind& kind : kinds) {
        legend.push_back({kind.Label, kind.Type});
    }
    // A lone kind needs no legend: the caption names it.
    if (kinds.size() == 1) {
        legend.clear();
    }
    const double top = MARGIN + ChartLegend::Height(legend, left, PLOT);
    // The last bar has no gap after it, hence the final subtraction: two kinds give 10 + 2 * 11 -
    // 2 = 30.
    const double bandHeight = 2 * PAD + static_cast<double>(kinds.size()) * (BAR + GAP) - GAP;
    const double bottom = top + bandHeight * static_cast<double>(bands.size());

    SvgCanvas canvas(width, bottom + AXIS, chartType, label);
    ChartLegend::Draw(canvas, legend, left, MARGIN, PLOT);
    // With ticks from -1 to 1, a value of 0 lands at left + 210, and 5 is held at the plot's end,
    // left + 420.
    const auto x = [&](double value) {
        value = std::clamp(value, ticks.Low(), ticks.High());
        return left + (value - ticks.Low()) / (ticks.High() - ticks.Low()) * PLOT;
    };
    for (std::size_t b = 1; b < bands.size(); b += 2) {
        canvas.Rect(left, top + bandHeight * static_cast<double>(b), PLOT, bandHeight, "band");
    }
    std::string grid;
    for (const double tick : values) {
        // 0 gets a label but no grid line, because the zero line is drawn there later.
        if (tick != 0) {
            grid += SvgCanvas::Move(x(tick), top) + 'V' + SvgCanvas::Number(bottom);
        }
        canvas.Text(x(tick), bottom + 15, ticks.Label(tick), SvgCanvas::Anchor::Middle);
    }
    canvas.Path(grid, "grid");
    std::string whiskers;
    // Kinds form the outer loop so that the bars of one kind share a single path and its style
    // class.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        std::string shapes;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            // The index is not checked: each band needs an entry for every kind, an empty one
            // where there is no value.
            const std::optional<Bar>& bar = bands[b].Bars[k];
            if (!bar) {
                continue;
            }
            const double y = top + bandHeight * static_cast<double>(b) + PAD +
                             (BAR + GAP) * static_cast<double>(k);
            // Ordering the two ends lets a negative bar be drawn the same way: -0.3 runs from
            // x(-0.3) to x(0).
            const double from = x(std::min(0.0, bar->Value));
            const double to = x(std::max(0.0, bar->Value));
            shapes += SvgCanvas::Move(from, y) + 'H' + SvgCanvas::Number(to) + 'v' +
                      SvgCanvas::Number(BAR) + 'H' + SvgCanvas::Number(from) + 'Z';
            if (bar->Conf) {
                const double middle = y + BAR / 2;
                // The full half-width is used here, not the one limited by reach; x stops it at
                // the axis ends.
                const double lo = x(bar->Value - *bar->Conf);
                const double hi = x(bar->Value + *bar->Conf);
                whiskers += SvgCanvas::Move(lo, middle) + 'H' + SvgCanvas::Number(hi) +
                            SvgCanvas::Move(lo, middle - CAP) + 'v' + SvgCanvas::Number(2 * CAP) +
                            SvgCanvas::Move(hi, middle - CAP) + 'v' + SvgCanvas::Number(2 * CAP);
            }
        }
        canvas.Path(shapes, kinds[k].Type);
    }
    // Whiskers wait until the bars of every kind are drawn, so that no bar covers them.
    canvas.Path(whiskers, "whisker");
    canvas.Line(x(0), top, x(0), bottom, "zero");
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // The half band centres the name, and the 4 lowers the text's baseline to suit.
        canvas.Text(left - MARGIN, top + bandHeight * (static_cast<double>(b) + 0.5) + 4,
                    bands[b].Name, SvgCanvas::Anchor::End);
    }
    return canvas.Svg();
}

} // namespace pelloria
