// SPDX-License-Identifier: MIT
#include "analysis/CalibrationCharts.h"

#include "analysis/RoundTicks.h"
#include "analysis/SvgCanvas.h"
#include "analysis/WeightedSample.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// Draws four kinds of chart about a calibration, each as SVG text of the same fixed size. Each
// chart first finds the extent of its data, builds a Frame of ticks from it, has Axes draw the
// scales and titles, and then places its shapes through PlotX and PlotY. Shares and Quantile turn
// particles into histogram bars and weighted quantiles. A setting is found by its index in a
// particle's Values, so the index and the range passed with it must belong to the same setting.
constexpr double WIDTH = 420;
constexpr double HEIGHT = 240;
constexpr double LEFT = 56;
constexpr double RIGHT = 16;
constexpr double TOP = 26;
constexpr double BOTTOM = 40;
// At most this many bars; fewer for a setting of fewer values, one value each.
constexpr int BINS = 20;

// Maps values onto the plot's area: x from left to right, y from bottom to top.
struct Frame {
    RoundTicks X;
    RoundTicks Y;
    // The plot is 420 - 56 - 16 = 348 wide, so on an axis from 0 to 10 the value 5 lands at 56 +
    // 174 = 230.
    double PlotX(double value) const
    {
        return LEFT + (value - X.Low()) / (X.High() - X.Low()) * (WIDTH - LEFT - RIGHT);
    }
    // SVG's y grows downwards, so the height is subtracted: the axis's low end lies at 200 and its
    // high end at 26.
    double PlotY(double value) const
    {
        return HEIGHT - BOTTOM - (value - Y.Low()) / (Y.High() - Y.Low()) * (HEIGHT - TOP - BOTTOM);
    }
};

// Ticks over exactly low..high, not widened to 0, for a setting's range or the steps.
RoundTicks Over(double low, double high)
{
    return RoundTicks(low, high);
}

// Called before the data is drawn, so that the grid lines lie behind it. The y ticks cross the
// whole plot; the x ticks are short marks below it.
void Axes(SvgCanvas& svg, const Frame& frame, std::string_view title, std::string_view xName)
{
    for (const double tick : frame.Y.Values()) {
        const double y = frame.PlotY(tick);
        svg.Line(LEFT, y, WIDTH - RIGHT, y, "grid");
        svg.Text(LEFT - 4, y + 4, frame.Y.Label(tick), SvgCanvas::Anchor::End);
    }
    for (const double tick : frame.X.Values()) {
        const double x = frame.PlotX(tick);
        svg.Line(x, HEIGHT - BOTTOM, x, HEIGHT - BOTTOM + 4, "zero");
        svg.Text(x, HEIGHT - BOTTOM + 17, frame.X.Label(tick), SvgCanvas::Anchor::Middle);
    }
    svg.Line(LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, "zero");
    svg.Text(LEFT, 16, title, SvgCanvas::Anchor::Start, "label");
    svg.Text((LEFT + WIDTH - RIGHT) / 2, HEIGHT - 6, xName, SvgCanvas::Anchor::Middle, "axis");
}

// A histogram whose bars add up to 1 when the total is positive, so samples of different sizes
// compare on one axis. Unweighted, each particle counts as 1 whatever its Weight says.
std::vector<double> Shares(std::span<const PosteriorParticle> particles, std::size_t setting,
                           double low, double width, int bins, bool weighted)
{
    std::vector<double> shares(static_cast<std::size_t>(bins), 0.0);
    double total = 0;
    for (const PosteriorParticle& particle : particles) {
        const double weight = weighted ? particle.Weight : 1.0;
        // With low 0 and width 5, the value 12 goes to bar 2. The clamp puts a value outside the
        // range into the first or last bar instead of indexing past the array.
        const auto bin = std::clamp(
            static_cast<int>(std::floor((particle.Values[setting] - low) / width)), 0, bins - 1);
        shares[static_cast<std::size_t>(bin)] += weight;
        total += weight;
    }
    for (double& share : shares) {
        // No particles, or weights that add up to 0, give bars of 0 rather than a division by 0.
        share = total > 0 ? share / total : 0;
    }
    return shares;
}

// The two lists run in parallel: entry i of both comes from the same particle.
double Quantile(std::span<const PosteriorParticle> particles, std::size_t setting, double q)
{
    std::vector<double> values;
    std::vector<double> weights;
    for (const PosteriorParticle& particle : particles) {
        values.push_back(particle.Values[setting]);
        weights.push_back(particle.Weight);
    }
    return WeightedSample::Quantile(values, weights, q);
}

} // namespace

// The class names must match those the chart functions pass to the canvas. Prey bands carry two
// classes, so .spread.prey changes only the fill and keeps the rest of .spread. Classes such as
// grid, zero and median's companions on the axes are not all defined here, so the page has to
// supply grid and zero itself.
std::string CalibrationCharts::Style()
{
    return ".prior{fill:none;stroke:#888;stroke-width:1.2}\n"
           ".posterior{fill:#2f6cc0;fill-opacity:0.55;stroke:#2f6cc0}\n"
           ".median{stroke:#d26a12;stroke-width:2;fill:none}\n"
           ".interval{stroke:#d26a12;stroke-dasharray:4 3;fill:none}\n"
           ".dot{fill:#2f6cc0;fill-opacity:0.45}\n"
           ".tolerance-line{fill:none;stroke:#2f6cc0;stroke-width:1.8}\n"
           ".floor{fill:none;stroke:#b22;stroke-dasharray:5 3;stroke-width:1.4}\n"
           ".spread{fill:#2f6cc0;fill-opacity:0.25;stroke:none}\n"
           ".spread.prey{fill:#2e8b57}\n"
           ".observed{fill:none;stroke:#222;stroke-width:1.3}\n";
}

std::string CalibrationCharts::Marginal(const VariedSetting& range, std::size_t setting,
                                        std::span<const PosteriorParticle> prior,
                                        std::span<const PosteriorParticle> posterior)
{
    const double low = range.Lo;
    // Both ends of the range count: 3 to 7 holds 5 values and gets 5 bars of width 1, while 0 to
    // 99 holds 100 and gets 20 bars of width 5. Hi must not be below Lo, or there would be no bar
    // to take a maximum of.
    const double values = range.Hi - range.Lo + 1.0;
    const int bins = static_cast<int>(std::min<double>(BINS, values));
    const double width = values / bins;
    const std::vector<double> priorShares = Shares(prior, setting, low, width, bins, false);
    const std::vector<double> posteriorShares = Shares(posterior, setting, low, width, bins, true);
    const double top = std::max(*std::max_element(priorShares.begin(), priorShares.end()),
                                *std::max_element(posteriorShares.begin(), posteriorShares.end()));
    // A value v fills the stretch from v to v + 1, so the axis ends one past Hi: 3 to 7 is drawn
    // from 3 to 8.
    const Frame frame{Over(range.Lo, range.Lo + width * bins), RoundTicks(0, top)};
    SvgCanvas svg(WIDTH, HEIGHT, "marginal", range.Name + ": prior and posterior");
    Axes(svg, frame, "share of the weight in each bar", range.Name);
    for (int b = 0; b < bins; ++b) {
        const double x0 = frame.PlotX(low + width * b);
        const double x1 = frame.PlotX(low + width * (b + 1));
        const auto i = static_cast<std::size_t>(b);
        // A rectangle starts at its top edge, so the bar begins at the share's height and reaches
        // down to 0. The prior comes second so that its outline stays visible over the filled
        // posterior.
        svg.Rect(x0, frame.PlotY(posteriorShares[i]), x1 - x0,
                 frame.PlotY(0) - frame.PlotY(posteriorShares[i]), "posterior");
        svg.Rect(x0, frame.PlotY(priorShares[i]), x1 - x0,
                 frame.PlotY(0) - frame.PlotY(priorShares[i]), "prior");
    }
    // The half moves the mark to the middle of its value's stretch: a median of 5 is drawn at 5.5.
    const double median = Quantile(posterior, setting, 0.5) + 0.5;
    svg.Line(frame.PlotX(median), TOP, frame.PlotX(median), HEIGHT - BOTTOM, "median");
    for (const double q : {0.05, 0.95}) {
        const double x = frame.PlotX(Quantile(posterior, setting, q) + 0.5);
        svg.Line(x, TOP, x, HEIGHT - BOTTOM, "interval");
    }
    return svg.Svg();
}

std::string CalibrationCharts::Pair(const VariedSetting& x, std::size_t xi, const VariedSetting& y,
                                    std::size_t yi, std::span<const PosteriorParticle> posterior)
{
    const Frame frame{Over(x.Lo, x.Hi), Over(y.Lo, y.Hi)};
    SvgCanvas svg(WIDTH, HEIGHT, "pair", x.Name + " against " + y.Name);
    Axes(svg, frame, y.Name + " (up) against " + x.Name, x.Name);
    for (const PosteriorParticle& particle : posterior) {
        // Subtracting half the side centres the 3 by 3 dot on the particle. Weights are not shown;
        // the dots are translucent, so crowded places look darker.
        svg.Rect(frame.PlotX(particle.Values[xi]) - 1.5, frame.PlotY(particle.Values[yi]) - 1.5, 3,
                 3, "dot");
    }
    return svg.Svg();
}

std::string CalibrationCharts::Tolerance(std::span<const GenerationRecord> generations)
{
    double top = 0;
    for (const GenerationRecord& g : generations) {
        for (const double value : {g.Tolerance, g.SeedFloor}) {
            // An infinite tolerance or floor would leave the axis without a finite top.
            if (std::isfinite(value)) {
                top = std::max(top, value);
            }
        }
    }
    // The x axis runs from 1 to the number of records, so generations are expected to count from
    // 1. At least 2 is used, or a single generation would give an axis of no width.
    const Frame frame{
        RoundTicks(1, static_cast<double>(std::max<std::size_t>(generations.size(), 2))),
        RoundTicks(0, top)};
    SvgCanvas svg(WIDTH, HEIGHT, "tolerance", "tolerance and seed's floor by generation");
    Axes(svg, frame, "tolerance (solid) and the seed's floor (dashed)", "generation");
    std::string tolerance;
    std::string floor;
    for (const GenerationRecord& g : generations) {
        const double x = frame.PlotX(static_cast<double>(g.Generation));
        if (std::isfinite(g.Tolerance)) {
            // The test is on the path, not the index, because the first record may be skipped as
            // infinite: the first finite point starts the line, and later ones extend it.
            tolerance += (tolerance.empty() ? SvgCanvas::Move(x, frame.PlotY(g.Tolerance))
                                            : SvgCanvas::To(x, frame.PlotY(g.Tolerance)));
            svg.Rect(x - 2, frame.PlotY(g.Tolerance) - 2, 4, 4, "point");
        }
        if (std::isfinite(g.SeedFloor)) {
            floor += (floor.empty() ? SvgCanvas::Move(x, frame.PlotY(g.SeedFloor))
                                    : SvgCanvas::To(x, frame.PlotY(g.SeedFloor)));
        }
    }
    if (!tolerance.empty()) {
        svg.Path(tolerance, "tolerance-line");
    }
    if (!floor.empty()) {
        svg.Path(floor, "floor");
    }
    return svg.Svg();
}

std::string CalibrationCharts::Predictive(std::string_view kind, bool prey,
                                          std::span<const CountSeries> runs,
                                          const CountSeries& observed)
{
    // The written return type makes this a reference; a deduced one would copy the whole series at
    // each call.
    const auto counts = [prey](const CountSeries& series) -> const std::vector<std::int32_t>& {
        return prey ? series.PBowls : series.CBowls;
    };
    std::size_t longest = 0;
    const CountSeries* steps = nullptr;
    for (const CountSeries& run : runs) {
        // The longest run supplies the step of each sample for the whole band, so sample i is
        // taken to mean the same step in every run. The pointer refers into runs, and stays null
        // when no run has samples.
        if (run.Steps.size() > longest) {
            longest = run.Steps.size();
            steps = &run;
        }
    }
    // Starting both at 1 keeps the axes from having no extent when there are no counts or they are
    // all 0.
    double top = 1;
    double last = 1;
    for (const CountSeries& run : runs) {
        for (const std::int32_t count : counts(run)) {
            top = std::max<double>(top, count);
        }
        if (!run.Steps.empty()) {
            last = std::max<double>(last, static_cast<double>(run.Steps.back()));
        }
    }
    for (const std::int32_t count : counts(observed)) {
        top = std::max<double>(top, count);
    }
    if (!observed.Steps.empty()) {
        last = std::max<double>(last, static_cast<double>(observed.Steps.back()));
    }
    const Frame frame{Over(0, last), RoundTicks(0, top)};
    SvgCanvas svg(WIDTH, HEIGHT, "predictive", std::string(kind) + ": posterior predictive check");
    Axes(svg, frame, std::string(kind) + ": 5-95 % of the runs, and the observed", "step");
    if (steps != nullptr) {
        // At each step kept, the band over the runs that reached it; a run that its
        // stop condition ended early holds its last count.
        std::vector<double> low;
        std::vector<double> high;
        for (std::size_t i = 0; i < longest; ++i) {
            std::vector<double> values;
            for (const CountSeries& run : runs) {
                if (!run.Steps.empty()) {
                    // A run of 3 samples gives its third count for every i from 2 on, so the
                    // number of runs in the band stays the same along its length.
                    values.push_back(counts(run)[std::min(i, run.Steps.size() - 1)]);
                }
            }
            // Equal weights: each run counts the same in the band.
            const std::vector<double> weights(values.size(), 1.0);
            low.push_back(WeightedSample::Quantile(values, weights, 0.05));
            high.push_back(WeightedSample::Quantile(values, weights, 0.95));
        }
        std::string band;
        for (std::size_t i = 0; i < longest; ++i) {
            const double x = frame.PlotX(static_cast<double>(steps->Steps[i]));
            band += i == 0 ? SvgCanvas::Move(x, frame.PlotY(high[i]))
                           : SvgCanvas::To(x, frame.PlotY(high[i]));
        }
        // The outline went left to right along the upper edge and now returns right to left along
        // the lower one, so Z closes it into an area. The decrement inside the test lets the
        // unsigned index reach 0 without wrapping round.
        for (std::size_t i = longest; i-- > 0;) {
            band += SvgCanvas::To(frame.PlotX(static_cast<double>(steps->Steps[i])),
                                  frame.PlotY(low[i]));
        }
        svg.Path(band + "Z", prey ? "spread prey" : "spread");
    }
    if (!observed.Steps.empty()) {
        // At most about a thousand points of the observed line: a pixel's worth each.
        const std::size_t every = std::max<std::size_t>(1, observed.Steps.size() / 1000);
        std::string line;
        for (std::size_t i = 0; i < observed.Steps.size(); i += every) {
            const double x = frame.PlotX(static_cast<double>(observed.Steps[i]));
            const double y = frame.PlotY(counts(observed)[i]);
            line += i == 0 ? SvgCanvas::Move(x, y) : SvgCanvas::To(x, y);
        }
        svg.Path(line, "observed");
    }
    return svg.Svg();
}

} // namespace pelloria
