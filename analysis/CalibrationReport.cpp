// SPDX-License-Identifier: MIT
#include "analysis/CalibrationReport.h"

#include "analysis/CalibrationCharts.h"
#include "analysis/CommandCode.h"
#include "analysis/HtmlText.h"
#include "analysis/SvgCanvas.h"
#include "analysis/SvgIndexCharts.h"
#include "analysis/WeightedSample.h"
#include "base/NumberText.h"
#include "options/OptionTable.h"
#include "options/ReplayOptions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pelloria {

namespace {

// Writes a calibration's results as a single HTML page with its styles and charts inside it. Html
// writes the head and the run's details, then appends the sections in reading order; each section
// function reads the same input and returns a finished piece of markup. Lists are matched by
// position: Ranges[i] belongs to a particle's Values[i], and Targets[t] to Observed[t] and
// Scales[t]. The best particles also get commands to repeat them, which start from the one set of
// options built by ReplayOf.
constexpr std::string_view STYLE =
    R"(body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1100px; }
code { background: #f3f3f3; padding: 0.1em 0.3em; overflow-wrap: anywhere; }
code span { white-space: nowrap; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }
th { background: #eee; }
td.text, th.text { text-align: left; }
section { border-top: 2px solid #ddd; margin-top: 1.5em; }
figure { display: inline-block; margin: 0.5em 1em 1em 0; vertical-align: top; }
figcaption { font-weight: bold; }
svg { max-width: 100%; height: auto; }
)";

// The infinity test comes first because a generation's tolerance may be infinite; other values are
// shown to 4 significant digits.
std::string Short(double value)
{
    if (std::isinf(value)) {
        return "\u221e";
    }
    return NumberText::Significant(value, 4);
}

// A missing value still gets its cell, or the later values in the row would move under the wrong
// headings.
std::string Cell(const std::optional<double>& value)
{
    return value ? "<td>" + Short(*value) + "</td>" : "<td></td>";
}

// The caption is plain text and goes through HtmlText here, so callers pass it unconverted. The
// picture must already be SVG markup.
std::string Figure(const std::string& caption, const std::string& svg)
{
    return "<figure><figcaption>" + HtmlText(caption) + "</figcaption>\n" + SvgCanvas::Inline(svg) +
           "</figure>\n";
}

// Collects what it takes to repeat one particle's run: its own clock start and varied values, and
// the frame, seeding, step count and fixed settings shared by the whole calibration. The particle
// needs a value for each range, since Values is indexed without a check.
ReplayOptions ReplayOf(const CalibrationReportInput& input, const PosteriorParticle& particle)
{
    ReplayOptions replay{.ClockStart = particle.ClockStart,
                         .Frame = input.Frame,
                         .Seeding = input.Seeding,
                         .StopAt = input.Steps,
                         .Fast = true};
    for (std::size_t i = 0; i < input.Ranges.size(); ++i) {
        replay.Settings.emplace_back(input.Ranges[i].Name, particle.Values[i]);
    }
    // The fixed settings are added too, because a replay with only the varied ones would not carry
    // the calibration's full setup.
    for (const auto& fixed : input.FixedSettings) {
        replay.Settings.push_back(fixed);
    }
    return replay;
}

// The marginal charts compute their marks in the same way, from the same values and weights.
// Change both together, or the table's median and interval will no longer agree with the lines in
// the charts.
double Quantile(const std::vector<PosteriorParticle>& particles, std::size_t setting, double q)
{
    std::vector<double> values;
    std::vector<double> weights;
    for (const PosteriorParticle& particle : particles) {
        values.push_back(particle.Values[setting]);
        weights.push_back(particle.Weight);
    }
    return WeightedSample::Quantile(values, weights, q);
}

// An observed history without steps means that the observation was given as target values, and the
// wording follows from that.
std::string ObservationSection(const CalibrationReportInput& input)
{
    std::string out =
        "<section id=\"observation\">\n<h2>The observation</h2>\n<p>" +
        HtmlText(input.ObservationName) +
        (input.ObservedHistory.Steps.empty()
             ? ", a table of target values."
             : ", a history of " + std::to_string(input.ObservedHistory.Steps.size()) +
                   " samples, measured as the runs are.") +
        " Each target's distance is divided by its scale, its median absolute "
        "deviation over the first generation's runs.</p>\n<table>\n<thead><tr><th "
        "class=\"text\">target</th><th>observed</th><th>scale</th></tr></thead>\n"
        "<tbody>\n";
    for (std::size_t t = 0; t < input.Targets.size(); ++t) {
        out += "<tr><td class=\"text\">" + HtmlText(input.Targets[t]) + "</td>" +
               Cell(input.Observed[t]) +
               Cell(t < input.Scales.size() ? std::optional(input.Scales[t]) : std::nullopt) +
               "</tr>\n";
    }
    return out + "</tbody>\n</table>\n</section>\n";
}

std::string SettingsSection(const CalibrationReportInput& input)
{
    std::string out =
        "<section id=\"posterior\">\n<h2>The posterior</h2>\n<p>" +
        std::to_string(input.Posterior.size()) +
        " particles. The prior is uniform over each range; the outlined bars are the first "
        "generation's draws, the filled ones the last generation's weights, the solid line its "
        "weighted median and the dashed lines its 90 % credible interval.</p>\n<table>\n"
        "<thead><tr><th class=\"text\">setting</th><th>from</th><th>to</th><th>median</th>"
        "<th>5 %</th><th>95 %</th><th>prior width / interval width</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < input.Ranges.size(); ++i) {
        const VariedSetting& range = input.Ranges[i];
        const double low = Quantile(input.Posterior, i, 0.05);
        const double high = Quantile(input.Posterior, i, 0.95);
        // Both widths count their end values: a range of 0 to 99 with an interval of 20 to 29
        // gives 100 / 10 = 10. The added 1 also keeps the divisor at 1 when both quantiles fall on
        // one value. A ratio near 1 means that the calibration hardly narrowed the setting.
        const double ratio = (range.Hi - range.Lo + 1.0) / (high - low + 1.0);
        out += "<tr><td class=\"text\">" + HtmlText(range.Name) + "</td><td>" +
               std::to_string(range.Lo) + "</td><td>" + std::to_string(range.Hi) + "</td><td>" +
               Short(Quantile(input.Posterior, i, 0.5)) + "</td><td>" + Short(low) + "</td><td>" +
               Short(high) + "</td><td>" + Short(ratio) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
    for (std::size_t i = 0; i < input.Ranges.size(); ++i) {
        // The index goes along with the range because the chart uses it to find this setting's
        // value in each particle.
        out +=
            Figure(input.Ranges[i].Name,
                   CalibrationCharts::Marginal(input.Ranges[i], i, input.Prior, input.Posterior));
    }
    if (input.Ranges.size() > 1) {
        out += "<h3>Pairs</h3>\n";
        for (std::size_t a = 0; a < input.Ranges.size(); ++a) {
            // Starting after a shows each pair once and never a setting against itself: 4 settings
            // give 6 charts. The first setting goes on the x axis, which is why the caption names
            // the second one first.
            for (std::size_t b = a + 1; b < input.Ranges.size(); ++b) {
                out += Figure(input.Ranges[b].Name + " against " + input.Ranges[a].Name,
                              CalibrationCharts::Pair(input.Ranges[a], a, input.Ranges[b], b,
                                                      input.Posterior));
            }
        }
    }
    return out + "</section>\n";
}

// Stopped is put in front of a fixed sentence in the same paragraph, so it should be a complete
// sentence itself.
std::string GenerationsSection(const CalibrationReportInput& input)
{
    std::string out =
        "<section id=\"generations\">\n<h2>The generations</h2>\n<p>" + HtmlText(input.Stopped) +
        " Below the seed's floor, the typical distance between two runs of the "
        "same settings at other clock starts, a smaller tolerance would only fit "
        "the seed.</p>\n" +
        Figure("tolerance by generation", CalibrationCharts::Tolerance(input.Generations)) +
        "<table>\n<thead><tr><th>generation</th><th>tolerance</th><th>acceptance</th>"
        "<th>runs so far</th><th>effective sample size</th><th>seed's floor</th>"
        "</tr></thead>\n<tbody>\n";
    for (const GenerationRecord& g : input.Generations) {
        out += "<tr><td>" + std::to_string(g.Generation) + "</td><td>" + Short(g.Tolerance) +
               "</td><td>" + Short(100 * g.Acceptance) + " %</td><td>" + std::to_string(g.Runs) +
               "</td><td>" + Short(g.EffectiveSize) + "</td><td>" + Short(g.SeedFloor) +
               "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n</section>\n";
}

// Both charts are drawn even without an observed history; they then show only the band of the
// runs, and the text leaves out the mention of the line.
std::string PredictiveSection(const CalibrationReportInput& input)
{
    return "<section id=\"predictive\">\n<h2>Posterior predictive check</h2>\n<p>" +
           std::to_string(input.Predictive.size()) +
           " runs of particles drawn by weight from the posterior, each at a clock start of its "
           "own" +
           (input.ObservedHistory.Steps.empty() ? std::string(".")
                                                : ", against the observed counts (the line).") +
           "</p>\n" +
           Figure("PBOWLs", CalibrationCharts::Predictive("pbowls", true, input.Predictive,
                                                          input.ObservedHistory)) +
           Figure("CBOWLs", CalibrationCharts::Predictive("cbowls", false, input.Predictive,
                                                          input.ObservedHistory)) +
           "</section>\n";
}

std::string BestSection(const CalibrationReportInput& input)
{
    // Indices are sorted instead of particles: the input stays as it is, and each row can show the
    // particle's position in the posterior. Distances 0.9, 0.2, 0.5, 0.2 give the order 1, 3, 2,
    // 0, the stable sort keeping equal distances in posterior order.
    std::vector<std::size_t> order(input.Posterior.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return input.Posterior[a].Distance < input.Posterior[b].Distance;
    });
    // Best may exceed the number of particles; without the minimum, resize would add zeros and
    // list particle 0 again.
    order.resize(std::min(order.size(), input.Best));
    // The replay row is one cell across the table. The 3 stands for the particle, distance and
    // weight columns, so 2 settings and 5 targets make 10. A new column must be counted here as
    // well.
    const std::string across = std::to_string(3 + input.Ranges.size() + input.Targets.size());
    std::string out = "<section id=\"best\">\n<h2>The best particles</h2>\n<table class=\"best\">\n"
                      "<thead><tr><th>particle</th>";
    for (const VariedSetting& range : input.Ranges) {
        out += "<th>" + HtmlText(range.Name) + "</th>";
    }
    out += "<th>distance</th><th>weight</th>";
    for (const std::string& target : input.Targets) {
        out += "<th>" + HtmlText(target) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const std::size_t i : order) {
        const PosteriorParticle& particle = input.Posterior[i];
        out += "<tr class=\"particle\"><td>" + std::to_string(i) + "</td>";
        // These cells follow the particle's own lists while the headings follow Ranges and
        // Targets, so the lengths and order must agree for the columns to line up.
        for (const std::int32_t value : particle.Values) {
            out += "<td>" + std::to_string(value) + "</td>";
        }
        out += "<td>" + Short(particle.Distance) + "</td><td>" + Short(particle.Weight) + "</td>";
        for (const std::optional<double>& value : particle.Targets) {
            out += Cell(value);
        }
        // The window command and the page parameters come from one set of options, and
        // RunnerCommand builds its own from the same input and particle, so the three describe the
        // same run.
        const ReplayOptions replay = ReplayOf(input, particle);
        out += "</tr>\n<tr class=\"replay\"><td class=\"text\" colspan=\"" + across +
               "\">replay in the window: " + CommandCode(replay.WindowCommand()) +
               "<br>page parameters: " + CommandCode("?" + replay.PageQuery()) +
               "<br>run again: " + CommandCode(CalibrationReport::RunnerCommand(input, particle)) +
               "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n</section>\n";
}

} // namespace

// Gives the command that repeats a particle's run in the simulator: the replay's own arguments,
// followed by the number of steps and a CSV file to write.
std::string CalibrationReport::RunnerCommand(const CalibrationReportInput& input,
                                             const PosteriorParticle& particle)
{
    ReplayOptions::Arguments arguments = ReplayOf(input, particle).RunArguments(PROGRAM_SIM);
    // The options are looked up by their GivenOptions field, so no option name is spelled out
    // here. The list holds a pointer to the table's entry, not a copy.
    arguments.emplace_back(&OptionTable::Of(&GivenOptions::Steps, PROGRAM_SIM),
                           std::to_string(input.Steps));
    // The file is named after the particle's clock start: 1200 gives particle-1200.csv.
    arguments.emplace_back(&OptionTable::Of(&GivenOptions::CsvPath, PROGRAM_SIM),
                           "particle-" + std::to_string(particle.ClockStart) + ".csv");
    return ReplayOptions::CommandLine("pelloria-sim", arguments);
}

std::string CalibrationReport::Html(const CalibrationReportInput& input)
{
    // The policy allows inline styles and images held in data: addresses, and nothing else. A
    // script, a web font or a linked style sheet added to the page would therefore be blocked by
    // the browser until the policy names it.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      // Nothing outside the file may load, whatever the browser.
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      "'none'; style-src 'unsafe-inline'; img-src data:\">\n"
                      "<title>Pelloria calibration report</title>\n<style>\n";
    // The order matters where rules overlap: of two equally specific rules the later one wins, so
    // the chart styles can override the page's, and the calibration charts' own come last.
    out += STYLE;
    out += SvgIndexCharts::Style();
    out += CalibrationCharts::Style();
    out += "</style>\n</head>\n<body>\n<h1>Pelloria calibration report</h1>\n<section "
           "id=\"run\">\n<p>Command line: " +
           CommandCode(input.CommandLine) + "</p>\n<p>Version: " + HtmlText(input.Version) +
           "</p>\n</section>\n";
    out += ObservationSection(input);
    out += SettingsSection(input);
    out += GenerationsSection(input);
    out += PredictiveSection(input);
    out += BestSection(input);
    return out + "</body>\n</html>\n";
}

} // namespace pelloria
