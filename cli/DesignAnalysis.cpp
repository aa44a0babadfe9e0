// SPDX-License-Identifier: MIT
#include "cli/DesignAnalysis.h"

#include "Version.h"
#include "analysis/ExperimentReport.h"
#include "analysis/IndexConvergence.h"
#include "analysis/SensitivityAnalysis.h"
#include "analysis/ShellCommandLine.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/SummaryMetrics.h"
#include "formats/SummaryRows.h"
#include "options/OptionTable.h"
#include "options/SeedingRule.h"

#include <stdexcept>

namespace pelloria {

DesignAnalysis::DesignAnalysis(const CliOptions& options, const RunConfig& base, std::ostream& err)
    : Options(options), Base(base), Err(err)
{
}

// Both output files are owned here through unique_ptr, so the raw pointers that Targets hands out
// end with this object.
DesignAnalysis::~DesignAnalysis() = default;

// A pointer stays null when its option was not given; Write and Targets read that null as an
// output nobody asked for.
void DesignAnalysis::Open()
{
    if (Options.IndicesPath) {
        Indices = std::make_unique<OutputFile>("--indices", *Options.IndicesPath);
        Indices->Open();
    }
    if (Options.ReportPath) {
        Report = std::make_unique<OutputFile>("--report", *Options.ReportPath);
        Report->Open();
    }
}

// Reads the statistics back out of the summary's text, so a summary just run and one merged from
// parts go through the same analysis. It needs Open to have been called first, and it only writes
// the files; the caller commits what Targets returns.
void DesignAnalysis::Write(const SweepPlan& plan, const std::string& summary)
{
    if (!Indices && !Report) {
        return;
    }
    // The plan must come from a design and --runs must hold a value, since both are dereferenced
    // without a test.
    const std::int64_t runs = *Options.Runs;
    // Errors name the option that the summary came from.
    const std::string option = Options.Merge ? "--merge" : "--summary";
    const Design& design = *plan.DesignOf();
    const std::vector<RunStatistics> written = SummaryRows::Read(summary, plan, option);
    const std::vector<MetricColumn> metrics =
        MetricColumns(written, SummaryMetrics::Chosen(plan.Base()));
    std::vector<std::string> warnings;
    std::vector<IndexRow> indices;
    std::vector<IndexConvergence> convergence;
    try {
        indices = AnalyseDesign(design, runs, metrics, warnings);
        // The convergence goes into the report alone, so it is not computed for --indices by
        // itself.
        if (Report) {
            convergence = IndexConvergences(design, runs, metrics);
        }
    } catch (const std::invalid_argument& error) {
        throw CliError(option + ": the summary does not match the design: " + error.what());
    }
    // IndicesSupported let --indices through; a design it allows always has rows.
    if (Indices && indices.empty()) {
        throw CliError("--indices: this " + std::string(MethodName(design.Spec.Method)) +
                       " design with --runs " + std::to_string(runs) + " gave no indices");
    }
    // The warnings go out before any file is written; the report repeats them as its notes.
    for (const std::string& warning : warnings) {
        Err << PELLORIA_SIM_PROGRAM ": " << Printable(warning) << "\n";
    }
    Err << std::flush;
    if (Indices) {
        Indices->Write(IndicesCsv(indices));
    }
    if (Report) {
        ReportInput input;
        input.CommandLine = ShellCommandLine::Text(Options.Arguments);
        input.Version = PELLORIA_VERSION;
        input.Method = std::string(MethodName(design.Spec.Method));
        input.Ranges = design.Spec.Vary;
        // A file design's rows are given, not drawn, so the report gets no sample count for it.
        if (design.Spec.Method != DesignMethod::File) {
            input.Samples = design.Spec.Samples;
        }
        input.RowValues = design.Values;
        input.Runs = runs;
        // The value at index k gets the start Base.ClockStart + k: with a start of 1000 and three
        // values, 1000, 1001 and 1002. front() needs at least one metric column.
        for (std::size_t run = 0; run < metrics.front().Values.size(); ++run) {
            input.ClockStarts.push_back(Base.ClockStart + static_cast<std::int64_t>(run));
        }
        input.Metrics = metrics;
        // The CSV has been written by now, so the rows can be moved out instead of copied.
        input.Indices = std::move(indices);
        input.Convergence = std::move(convergence);
        input.Notes = warnings;
        for (const SettingValue& set : Options.Settings) {
            input.FixedSettings.emplace_back(std::string(set.Setting->Name), set.Value);
        }
        if (Options.FrameSize) {
            input.Frame = std::string(OptionTable::FrameWord(*Options.FrameSize));
        }
        input.Steps = Base.Steps;
        input.Seeding = SeedingRule::Kind(true, Base.Seeding);
        input.RunSteps = SummaryMetrics::StepsTaken(plan.Base(), written);
        Report->Write(ReportHtml(input));
    }
}

std::vector<OutputTarget*> DesignAnalysis::Targets()
{
    // An output that was not asked for is a null entry, so a caller must allow for nulls in the
    // list.
    return {Indices.get(), Report.get()};
}

} // namespace pelloria
