// SPDX-License-Identifier: MIT
#include "cli/SweepReport.h"

#include "Version.h"
#include "analysis/ExperimentReport.h"
#include "analysis/SensitivityAnalysis.h"
#include "analysis/ShellCommandLine.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/SummaryMetrics.h"
#include "formats/SummaryRows.h"
#include "modules/charts/ChartLoader.h"
#include "modules/charts/SummaryPlot.h"
#include "options/OptionTable.h"

#include <algorithm>

namespace pelloria {

namespace {

// The method a grid sweep's report and seed shares name.
constexpr std::string_view GRID_METHOD = "grid";

} // namespace

SweepReport::SweepReport(const CliOptions& options)
    : Options(options), Output("--report", *options.ReportPath)
{
}

SweepReport::~SweepReport() = default;

void SweepReport::Open()
{
    Charts = std::make_unique<ChartLoader>("--report");
    Output.Open();
}

void SweepReport::Write(const SweepPlan& plan, const std::string& summary, std::ostream& err)
{
    const std::string option = Options.Merge ? "--merge" : "--summary";
    const std::vector<RunStatistics> results = SummaryRows::Read(summary, plan, option);
    if (results.size() != plan.Runs().size()) {
        throw CliError(option + ": the summary has " + std::to_string(results.size()) +
                       " runs, not the sweep's " + std::to_string(plan.Runs().size()));
    }
    ReportInput input;
    input.CommandLine = ShellCommandLine::Text(Options.Arguments);
    input.Version = PELLORIA_VERSION;
    input.Method = std::string(GRID_METHOD);
    for (const SweepAxis& axis : plan.Axes()) {
        const auto [lo, hi] = std::minmax_element(axis.Values.begin(), axis.Values.end());
        input.Ranges.push_back({std::string(axis.Setting->Name), *lo, *hi});
        input.SweptValues.push_back(axis.Values);
    }
    for (const SweepRun& run : plan.Runs()) {
        if (run.Replicate == 0) {
            input.RowValues.push_back(run.Values);
        }
        input.ClockStarts.push_back(run.Config.ClockStart);
    }
    input.Runs = plan.Replicates();
    const std::vector<RunMetric> chosen = SummaryMetrics::Chosen(plan.Base());
    input.Metrics = MetricColumns(results, chosen);
    // The seed's share needs two runs of each combination at least. Its bootstrap
    // draws with the sweep's clock start, as a design's do by default, so that the
    // same clock start gives the same page.
    std::vector<std::string> warnings;
    if (input.Runs > 1) {
        input.Indices = SeedShares(GRID_METHOD, input.Runs, input.Metrics,
                                   static_cast<std::uint64_t>(plan.Base().ClockStart),
                                   DesignSpec{}.Bootstrap, warnings);
    }
    for (const std::string& warning : warnings) {
        err << PELLORIA_SIM_PROGRAM ": " << Printable(warning) << "\n";
    }
    err << std::flush;
    input.Notes = warnings;
    for (const SettingValue& set : plan.Base().Settings) {
        input.FixedSettings.emplace_back(std::string(set.Setting->Name), set.Value);
    }
    if (plan.Base().FrameSize) {
        input.Frame = std::string(OptionTable::FrameWord(*plan.Base().FrameSize));
    }
    input.Steps = plan.Base().Steps;
    input.Seeding = plan.Seeding();
    input.RunSteps = SummaryMetrics::StepsTaken(plan.Base(), results);
    // The chart draws each kind's mean count and its runs that died out, which the
    // summary may have left out.
    const bool charted = std::all_of(
        SummaryPlot::DRAWN.begin(), SummaryPlot::DRAWN.end(), [&](const RunMetric& metric) {
            return std::find(chosen.begin(), chosen.end(), metric) != chosen.end();
        });
    if (charted) {
        input.SummaryChartSvg = SummaryPlot::Draw(Charts->Renderer(), plan, results,
                                                  Options.ChartSize, PlotFormat::Svg);
    }
    Output.Write(ReportHtml(input));
}

} // namespace pelloria
