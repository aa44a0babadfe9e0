// SPDX-License-Identifier: MIT
// Writes sample reports for the browser test: pelloria_report_sample MODULE_FOLDER
// OUT_FOLDER writes sobol.html, morris.html, lhs.html and grid.html there, the
// grid's summary chart drawn by the chart module.
#include "SaltelliFixture.h"
#include "analysis/ExperimentReport.h"
#include "analysis/IndexConvergence.h"
#include "design/SweepPlan.h"
#include "formats/SummaryMetrics.h"
#include "model/SettingTable.h"
#include "modules/ModuleLibrary.h"
#include "modules/charts/ChartLoader.h"
#include "modules/charts/SweepOutcome.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>

using namespace pelloria;

namespace {

// Two counts of each kind from a point of the unit cube and a replicate: PBOWLs
// die out where the first input is low, CBOWLs never do and never fall below
// their first count, so that their minimum and extinction are constant.
RunStatistics Outcome(const std::vector<double>& u, std::size_t replicate)
{
    // With u in 0..1 each sine runs over one full period, so x lies between -1 and 8. The third
    // input is absent here and moves only the CBOWLs.
    const double x = std::sin(std::numbers::pi * (2 * u[0] - 1)) +
                     7 * std::pow(std::sin(std::numbers::pi * (2 * u[1] - 1)), 2);
    RunStatistics statistics;
    // 20 + 3x lies between 17 and 44, so a zero count can come only from the cut at 0.2 below.
    // Adding the replicate makes the runs of one row differ by one, which is the sample's seed
    // noise. Rows below the cut have none, as every replicate ends at 0.
    const auto pbowls =
        static_cast<std::int32_t>(std::lround(20 + 3 * x)) + static_cast<std::int32_t>(replicate);
    statistics.OnSample(0, 30, 10);
    statistics.OnSample(
        1, u[0] < 0.2 ? 0 : pbowls,
        10 + static_cast<std::int32_t>(std::lround(5 * u[2]) + static_cast<long>(replicate)));
    return statistics;
}

// Results go in row by row with a row's replicates side by side, so run r of row i stands at i *
// runs + r. The analysis groups runs into rows by that order alone, and ClockStarts follows it
// too.
std::vector<MetricColumn> Metrics(const Design& design, std::size_t runs)
{
    std::vector<RunStatistics> results;
    for (const std::vector<double>& u : design.Unit) {
        for (std::size_t replicate = 0; replicate < runs; ++replicate) {
            results.push_back(Outcome(u, replicate));
        }
    }
    return MetricColumns(results, SummaryMetrics::Chosen(RunConfig{}));
}

// Values and Unit must be equally long: the clock starts are counted from Values, the metrics from
// Unit.
ReportInput FromDesign(const Design& design, std::int64_t runs, const std::string& command)
{
    ReportInput input;
    input.CommandLine = command;
    input.Version = "sample";
    input.Method = std::string(MethodName(design.Spec.Method));
    input.Ranges = design.Spec.Vary;
    input.RowValues = design.Values;
    input.Runs = runs;
    // One start per run, not per row: the Sobol sample's 512 rows of 2 runs give 1024 consecutive
    // starts.
    for (std::size_t run = 0; run < design.Values.size() * static_cast<std::size_t>(runs); ++run) {
        input.ClockStarts.push_back(1700000000 + static_cast<std::int64_t>(run));
    }
    input.Metrics = Metrics(design, static_cast<std::size_t>(runs));
    std::vector<std::string> warnings;
    // The constant CBOWL metrics add their warnings here, so the notes can be filled only after
    // this call.
    input.Indices = AnalyseDesign(design, runs, input.Metrics, warnings);
    input.Convergence = IndexConvergences(design, runs, input.Metrics);
    input.Notes = warnings;
    input.Samples = design.Spec.Samples;
    input.FixedSettings = {{"cbowl-gain", 40}};
    input.Steps = 2000;
    return input;
}

// Names the sample's inputs as settings and gives each row its values.
void AsSettings(Design& design)
{
    const std::array<VariedSetting, 3> settings{
        {{"pbowl-limit", 20, 200}, {"cbowl-speed", 1, 10}, {"cbowl-breed-life", 100, 900}}};
    // The table holds three settings, so a design passed in may vary at most three inputs.
    for (std::size_t i = 0; i < design.Spec.Vary.size(); ++i) {
        design.Spec.Vary[i] = settings[i];
    }
    // Values must already have a row for each unit point, as they are assigned by index. Unit
    // stays as it is, so outcomes are computed from the unrounded point.
    for (std::size_t row = 0; row < design.Unit.size(); ++row) {
        for (std::size_t i = 0; i < design.Spec.Vary.size(); ++i) {
            const VariedSetting& setting = design.Spec.Vary[i];
            // For pbowl-limit, 20 to 200, a coordinate of 1/3 becomes 20 + 60 = 80, and 0 and 1
            // give the two ends exactly.
            design.Values[row][i] =
                setting.Lo + static_cast<std::int32_t>(
                                 std::lround(design.Unit[row][i] * (setting.Hi - setting.Lo)));
        }
    }
}

// Builds 12 trajectories of four points, 48 rows, where each point differs from the one before it
// in a single setting.
Design Morris()
{
    Design design;
    design.Spec.Method = DesignMethod::Morris;
    design.Spec.Vary.resize(3);
    design.Spec.Seed = 5;
    design.Spec.Bootstrap = 200;
    design.Spec.Samples = 12;
    for (std::size_t t = 0; t < 12; ++t) {
        // Each coordinate starts at 0 or 1/3, so that the step of 2/3 ends at 2/3 or 1 and never
        // leaves the cube. Trajectory 7 starts at 1/3 in all three, trajectory 2 at 0 in all
        // three.
        std::vector<double> point{static_cast<double>(t % 2) / 3,
                                  static_cast<double>(t % 3 % 2) / 3,
                                  static_cast<double>(t / 6) / 3};
        design.Unit.push_back(point);
        for (std::size_t i = 0; i < 3; ++i) {
            // Rotates the order of the moves: trajectory 1 moves settings 1, 2, 0. Each setting
            // still moves exactly once per trajectory.
            const std::size_t setting = (i + t) % 3;
            point[setting] += 2.0 / 3;
            design.Unit.push_back(point);
        }
    }
    design.Values.assign(design.Unit.size(), std::vector<std::int32_t>(3));
    AsSettings(design);
    return design;
}

// A Latin hypercube of 40 rows: each setting's 40 strata used once, in three
// orders that share no pattern.
Design Lhs()
{
    constexpr std::size_t ROWS = 40;
    Design design;
    design.Spec.Method = DesignMethod::Lhs;
    design.Spec.Vary.resize(3);
    design.Spec.Samples = ROWS;
    for (std::size_t row = 0; row < ROWS; ++row) {
        // 7 and 13 share no factor with 40, so each product modulo 40 visits every stratum once;
        // another row count would need that checked again. The half puts the point mid-stratum:
        // row 6 gives 6.5/40, 2.5/40 and 38.5/40.
        design.Unit.push_back({(static_cast<double>(row) + 0.5) / ROWS,
                               (static_cast<double>(row * 7 % ROWS) + 0.5) / ROWS,
                               (static_cast<double>(row * 13 % ROWS) + 0.5) / ROWS});
    }
    design.Values.assign(design.Unit.size(), std::vector<std::int32_t>(3));
    AsSettings(design);
    return design;
}

std::string Grid(ChartRenderer& renderer)
{
    const std::vector<SweepAxis> axes{{SettingTable::Find("pbowl-limit"), {20, 60, 100}},
                                      {SettingTable::Find("cbowl-speed"), {1, 5}}};
    RunConfig base;
    base.Steps = 2000;
    base.ClockStart = 1700000000;
    const SweepPlan plan(axes, 2, base);
    std::vector<RunStatistics> results;
    ReportInput input;
    input.CommandLine = "pelloria-sim --sweep pbowl-limit=20,60,100 --sweep cbowl-speed=1,5 "
                        "--runs 2 --steps 2000 --report grid.html";
    input.Version = "sample";
    input.Method = "grid";
    input.Ranges = {{"pbowl-limit", 20, 100}, {"cbowl-speed", 1, 5}};
    input.SweptValues = {axes[0].Values, axes[1].Values};
    input.Runs = 2;
    input.Steps = 2000;
    for (const SweepRun& run : plan.Runs()) {
        // Maps the swept values back to the unit cube: limits 20, 60, 100 become 0, 0.5, 1, so
        // PBOWLs die out at limit 20. The third input is not swept and stays at 0.5.
        const std::vector<double> u{(run.Values[0] - 20) / 80.0, (run.Values[1] - 1) / 4.0, 0.5};
        results.push_back(Outcome(u, static_cast<std::size_t>(run.Replicate)));
        input.ClockStarts.push_back(run.Config.ClockStart);
        // The replicates of a combination share its values, so only the first adds a row: 12 runs,
        // 6 rows.
        if (run.Replicate == 0) {
            input.RowValues.push_back(run.Values);
        }
    }
    input.Metrics = MetricColumns(results, SummaryMetrics::Chosen(RunConfig{}));
    std::vector<std::string> warnings;
    // A grid gets seed shares only, without the per-setting indices of the other designs.
    input.Indices = SeedShares("grid", 2, input.Metrics, 1700000000, 200, warnings);
    input.Notes = warnings;
    input.SummaryChartSvg = renderer.Summary(SweepOutcome(plan, results), "pbowl-limit",
                                             "cbowl-speed", {{800, 600}, PlotFormat::Svg, "grid"});
    return ReportHtml(input);
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A failed open, write or flush all leave the stream in a failed state, so this one check
    // covers them. Without the flush, an error in the last buffered bytes would pass unseen in the
    // destructor.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: pelloria_report_sample MODULE_FOLDER OUT_FOLDER\n";
        return 2;
    }
    try {
        ModuleLibrary::SearchFirst(argv[1]);
        const std::string folder = argv[2];
        // An output stream does not create folders, so this must come before the first Write. A
        // folder that already exists is no error.
        std::filesystem::create_directories(folder);
        ChartLoader charts("--report");

        // 64 base points of 2 * 3 + 2 rows each. The fixture leaves the names x1 to x3 and all
        // values 0, which AsSettings then replaces.
        Design sobol = test::SaltelliDesign(3, 64, true, 9, 200);
        AsSettings(sobol);
        // A path longer than a line may be: it may break, no other word.
        Write(folder + "/sobol.html",
              ReportHtml(FromDesign(sobol, 2,
                                    "pelloria-sim --design sobol --samples 64 --runs 2 "
                                    "--second-order --summary "
                                    "studies/predators-and-prey/the-first-of-many-long-runs/"
                                    "summary-of-every-run.csv --report sobol.html")));
        // The angle brackets in this command show whether the page escapes its text; unescaped, a
        // browser would take them for a tag.
        Write(folder + "/morris.html",
              ReportHtml(FromDesign(Morris(), 2,
                                    "pelloria-sim --design morris --samples 12 --runs 2 "
                                    "--report <m>.html")));
        Write(folder + "/lhs.html",
              ReportHtml(FromDesign(Lhs(), 2,
                                    "pelloria-sim --design lhs --samples 40 --runs 2 "
                                    "--report lhs.html")));
        Write(folder + "/grid.html", Grid(charts.Renderer()));
    } catch (const std::exception& error) {
        std::cerr << "pelloria_report_sample: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
