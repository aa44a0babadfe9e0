// SPDX-License-Identifier: MIT
#include "analysis/SvgIndexCharts.h"

#include "analysis/BarChart.h"
#include "analysis/ConvergenceChart.h"
#include "analysis/IndexFields.h"
#include "analysis/MorrisChart.h"
#include "analysis/SvgCanvas.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// A value a chart can place: a number, neither infinite nor undefined, which
// the table beside it shows.
std::optional<double> Placeable(const std::optional<double>& value)
{
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// One kind of bar: an index and its interval's column, and its colour's class.
struct IndexKind {
    // Both fields are pointers to members of IndexRow, read as row.*kind.Value, which lets one
    // function draw every kind of index.
    IndexField Value;
    IndexField Conf;
    std::string_view Colour;
};

// The bands of `rows` named by `name`, one bar per kind that some row has. When
// `corrected` kinds are among them, the others (the raw indices) are outlines.
std::string Bars(std::string_view chartType, std::string_view label,
                 const std::vector<IndexRow>& rows, const std::vector<IndexKind>& candidates,
                 const std::vector<IndexField>& corrected, std::string IndexRow::*name,
                 std::optional<std::pair<double, double>> range = std::nullopt)
{
    // A kind that no row has is dropped here, before kinds and bands are built, so that it takes
    // up no place in either.
    std::vector<IndexKind> used;
    for (const IndexKind& kind : candidates) {
        if (AnyHas(rows, kind.Value)) {
            used.push_back(kind);
        }
    }
    // Decided by the rows and not by the list alone: when no row has a corrected index, the raw
    // ones stay filled.
    const bool outlined = std::any_of(corrected.begin(), corrected.end(),
                                      [&](IndexField field) { return AnyHas(rows, field); });
    std::vector<BarChart::Kind> kinds;
    for (const IndexKind& kind : used) {
        // With S1 and S1_settings both present, S1 gets the classes "bar s1 raw" and S1_settings
        // "bar s1": the same colour, one as an outline.
        const bool raw = outlined && std::find(corrected.begin(), corrected.end(), kind.Value) ==
                                         corrected.end();
        kinds.push_back({std::string(ColumnName(kind.Value)),
                         "bar " + std::string(kind.Colour) + (raw ? " raw" : "")});
    }
    std::vector<BarChart::Band> bands;
    // Each row makes a band, even one without a value, so callers pass only the rows that belong
    // in the chart.
    for (const IndexRow& row : rows) {
        BarChart::Band band{row.*name, {}};
        for (const IndexKind& kind : used) {
            if (const std::optional<double> value = Placeable(row.*kind.Value)) {
                band.Bars.push_back(BarChart::Bar{*value, Placeable(row.*kind.Conf)});
            } else {
                // An empty bar holds the place, since a band's bars are matched to kinds by
                // position.
                band.Bars.emplace_back();
            }
        }
        bands.push_back(std::move(band));
    }
    return BarChart::Svg(chartType, label, kinds, bands, range);
}

// The colour's class of an index's line: S1 and S1_settings alike.
std::string_view ColourOf(std::string_view index)
{
    // Matched by prefix, so the _settings names need no cases of their own. Convergence lets
    // through only S1, ST, their _settings and mu*, which leaves mu* for the last return.
    if (index.starts_with("S1")) {
        return "s1";
    }
    if (index.starts_with("ST")) {
        return "st";
    }
    return "mu";
}

} // namespace

// The class names here must match those that Bars, ColourOf and the chart classes write. A colour
// class sets only --c, which .bar and .line read, so an element needs both, as in "bar s1". The
// rule for .bar.raw replaces the fill and leaves the coloured stroke, which makes the outline.
std::string SvgIndexCharts::Style()
{
    // The rule for text in svg.chart is more specific than a lone class, so the noise label's
    // colour needs !important to win over it.
    return "svg.chart{font:" + SvgCanvas::Number(SvgCanvas::FONT_SIZE) +
           "px sans-serif;display:block;margin:0.3em 0}\n"
           "svg.chart text{fill:#222}\n"
           ".grid{stroke:#e2e2e2;fill:none}\n"
           ".zero{stroke:#777;fill:none}\n"
           ".band{fill:#f5f5f5}\n"
           ".whisker{stroke:#222;fill:none;stroke-width:1.2}\n"
           ".s1{--c:#2f6cc0}.st{--c:#d26a12}.s2{--c:#7a4fb5}.prcc{--c:#2e8b57}"
           ".seed{--c:#6b6b6b}.mu{--c:#7a4fb5}\n"
           ".bar{fill:var(--c);stroke:var(--c)}\n"
           ".bar.raw{fill:#fff;stroke-width:1.5}\n"
           ".line{fill:none;stroke:var(--c);stroke-width:1.6}\n"
           ".line.whisker{stroke-width:1}\n"
           ".point{fill:#2f6cc0;stroke:#fff}\n"
           ".noise{stroke:#b22;stroke-dasharray:5 3;fill:none}\n"
           ".noise-label{fill:#b22!important}\n"
           ".leader{stroke:#999;fill:none}\n"
           // A name over a whisker or a grid line stays legible in a white halo.
           ".label{paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}\n"
           ".axis{font-style:italic}\n";
}

// Each raw index is listed just before its corrected one, so that the two bars stand side by side
// in each setting's band.
std::string SvgIndexCharts::SobolBars(std::string_view metric, const std::vector<IndexRow>& rows)
{
    return Bars("sobol", std::string(metric) + ": Sobol indices", rows,
                {{&IndexRow::S1, &IndexRow::S1Conf, "s1"},
                 {&IndexRow::S1Settings, &IndexRow::S1SettingsConf, "s1"},
                 {&IndexRow::ST, &IndexRow::STConf, "st"},
                 {&IndexRow::STSettings, &IndexRow::STSettingsConf, "st"}},
                {&IndexRow::S1Settings, &IndexRow::STSettings}, &IndexRow::Parameter);
}

// Expects the pairs' rows alone, whose Parameter is the pair's name; a single setting's row would
// add a band without bars.
std::string SvgIndexCharts::PairBars(std::string_view metric, const std::vector<IndexRow>& rows)
{
    return Bars("pairs", std::string(metric) + ": second-order indices", rows,
                {{&IndexRow::S2, &IndexRow::S2Conf, "s2"},
                 {&IndexRow::S2Settings, &IndexRow::S2SettingsConf, "s2"}},
                {&IndexRow::S2Settings}, &IndexRow::Parameter);
}

std::string SvgIndexCharts::MorrisPlot(std::string_view metric, const std::vector<IndexRow>& rows)
{
    std::vector<MorrisChart::Point> points;
    std::optional<double> noise;
    for (const IndexRow& row : rows) {
        // A row without a placeable mu* gives no point, but its noise below still counts. A
        // missing sigma puts the point at 0 rather than dropping it.
        if (const std::optional<double> muStar = Placeable(row.MuStar)) {
            points.push_back({row.Parameter, *muStar, Placeable(row.Sigma).value_or(0.0),
                              Placeable(row.MuStarConf)});
        }
        // One line for all settings: the highest, below which no setting is told
        // apart from the seed's noise.
        if (const std::optional<double> rowNoise = Placeable(row.MuStarNoise)) {
            // The first noise found is compared with itself, later ones with the highest so far:
            // 0.2, then 0.5, then 0.3 ends at 0.5.
            noise = std::max(noise.value_or(*rowNoise), *rowNoise);
        }
    }
    return MorrisChart::Svg(std::string(metric) + ": Morris \u03bc* and \u03c3", points, noise);
}

// A correlation cannot leave -1..1, so the range is fixed rather than taken from the values. With
// no corrected kinds, the bars are never outlines.
std::string SvgIndexCharts::PrccBars(std::string_view metric, const std::vector<IndexRow>& rows)
{
    return Bars("prcc", std::string(metric) + ": partial rank correlations", rows,
                {{&IndexRow::PRCC, &IndexRow::PRCCConf, "prcc"}}, {}, &IndexRow::Parameter,
                std::pair{-1.0, 1.0});
}

std::string SvgIndexCharts::SeedShareBars(const std::vector<IndexRow>& seedRows)
{
    // A share lies in 0..1: its axis starts at 0, and a whisker below stops there.
    double high = 0;
    // Finds the highest whisker end for the axis: 0.3 with a half-width of 0.1 gives 0.4, while
    // 0.9 with 0.3 gives 1.2, which the range below cuts to 1.
    for (const IndexRow& row : seedRows) {
        if (const std::optional<double> share = Placeable(row.SeedShare)) {
            high =
                std::max(high, *share + std::min(Placeable(row.SeedShareConf).value_or(0.0), 1.0));
        }
    }
    // The bands are named by metric here, not by setting, as each row is one metric's seed share.
    return Bars("seed", "the seed's share of each metric", seedRows,
                {{&IndexRow::SeedShare, &IndexRow::SeedShareConf, "seed"}}, {}, &IndexRow::Metric,
                std::pair{0.0, std::min(high, 1.0)});
}

// Picks the metric's series, gathers them into one panel per setting and then orders each panel's
// lines. The same list of names decides which indices are drawn, which count as raw and how the
// lines are sorted.
std::string SvgIndexCharts::Convergence(std::string_view metric,
                                        const std::vector<IndexConvergence>& series)
{
    // The positions carry meaning: 0 and 1 are the raw indices, 2 and 3 the ones that replace
    // them, and the whole order is the order of the lines.
    const std::array<IndexField, 5> drawn{&IndexRow::S1, &IndexRow::ST, &IndexRow::S1Settings,
                                          &IndexRow::STSettings, &IndexRow::MuStar};
    std::vector<std::string> names;
    for (const IndexField field : drawn) {
        names.emplace_back(ColumnName(field));
    }
    // A setting's noise-free indices in place of its raw ones, where given.
    const auto corrected = [&](const std::string& parameter) {
        // Decided per setting, and either corrected index is enough: a setting with ST_settings
        // alone loses its raw S1 as well as its raw ST.
        return std::any_of(series.begin(), series.end(), [&](const IndexConvergence& one) {
            return one.Metric == metric && one.Parameter == parameter &&
                   (one.Index == names[2] || one.Index == names[3]);
        });
    };
    std::vector<ConvergenceChart::Panel> panels;
    for (const IndexConvergence& one : series) {
        const auto known = std::find(names.begin(), names.end(), one.Index);
        if (one.Metric != metric || known == names.end() ||
            (known - names.begin() < 2 && corrected(one.Parameter))) {
            continue;
        }
        // Panels appear in the order in which their settings first occur in the series.
        auto panel = std::find_if(panels.begin(), panels.end(),
                                  [&](const auto& other) { return other.Name == one.Parameter; });
        if (panel == panels.end()) {
            panels.push_back({one.Parameter, {}});
            // Taken anew because push_back may have moved the panels, which leaves the old
            // iterator invalid.
            panel = panels.end() - 1;
        }
        std::vector<ConvergencePoint> points;
        // A value that cannot be placed becomes empty but keeps its point count, so the line still
        // has an entry there.
        for (const ConvergencePoint& point : one.Points) {
            points.push_back({point.Points, Placeable(point.Value), Placeable(point.Conf)});
        }
        panel->Lines.push_back({one.Index, "line " + std::string(ColourOf(one.Index)), points});
    }
    if (panels.empty()) {
        return {};
    }
    // S1 before ST in every panel, as in the legend.
    for (ConvergenceChart::Panel& panel : panels) {
        // Ranks a line by its label's place in names. Each label was found there above, so no
        // search fails, and lines with equal labels keep the series' order.
        std::stable_sort(panel.Lines.begin(), panel.Lines.end(),
                         [&](const ConvergenceChart::Line& a, const ConvergenceChart::Line& b) {
                             return std::find(names.begin(), names.end(), a.Label) <
                                    std::find(names.begin(), names.end(), b.Label);
                         });
    }
    return ConvergenceChart::Svg(std::string(metric) + ": indices on growing shares of the points",
                                 panels);
}

} // namespace pelloria
