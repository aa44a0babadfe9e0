// SPDX-License-Identifier: MIT
#include "sweep/SweepCall.h"

#include "design/DesignBuilder.h"
#include "design/DesignRules.h"
#include "design/GivenDesign.h"
#include "design/SweepPlan.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"
#include "formats/SummaryRows.h"
#include "sweep/SweepRunner.h"

#include <limits>
#include <stdexcept>

namespace pelloria {

// Holds a sweep's plan, its results and whether it has run, and turns them into columns and
// indices in memory. A constructor builds the plan from axes or from a design, Run fills the
// results through SweepRunner, and Summary and Indices read both back. Those two throw
// std::logic_error until a Run has succeeded. The static methods hand their checks and design
// building to DesignRules, DesignBuilder and GivenDesign, and need no plan.
struct SweepCall::State {
    SweepPlan Plan;
    std::vector<RunStatistics> Results;
    bool Done = false;
};

namespace {

// Starts an empty column of whole numbers with room for one cell per run; the caller fills it and
// may change its kind afterwards.
SummaryColumn Whole(std::string name, std::size_t rows)
{
    SummaryColumn column{std::move(name), SummaryColumn::Kind::Whole, {}, {}, {}};
    column.Whole.reserve(rows);
    return column;
}

} // namespace

SweepCall::SweepCall(std::vector<SweepAxis> axes, std::int64_t replicates, const RunConfig& base)
    : Data(std::make_unique<State>(State{SweepPlan(std::move(axes), replicates, base), {}}))
{
}

SweepCall::SweepCall(Design design, std::int64_t replicates, const RunConfig& base)
    : Data(std::make_unique<State>(State{SweepPlan(std::move(design), replicates, base), {}}))
{
}

// The destructor and the moves are defined here, where State is complete, because unique_ptr
// cannot delete a type that is only declared, as it is in the header. A moved-from SweepCall holds
// no State, so it may only be destroyed or assigned to.
SweepCall::~SweepCall() = default;
SweepCall::SweepCall(SweepCall&&) noexcept = default;
SweepCall& SweepCall::operator=(SweepCall&&) noexcept = default;

Design SweepCall::Build(const DesignSpec& spec, std::span<const std::string_view> given,
                        std::int64_t replicates, const ArgumentSpelling& spelling)
{
    DesignRules::CheckVaried(spec, spelling);
    DesignRules::CheckOptions(spec, given, spelling);
    // The number of runs is checked from the row count the spec implies, before any row is built,
    // so a design over the limit is refused without the work of making it.
    DesignRules::CheckRuns(DesignRules::Rows(spec), replicates, spelling);
    return DesignBuilder::Build(spec);
}

Design SweepCall::Given(std::span<const SettingSpec* const> columns,
                        std::vector<std::vector<std::int32_t>> rows)
{
    return GivenDesign::Of(columns, std::move(rows));
}

VariedSetting SweepCall::Varied(const SettingSpec& setting, std::int64_t lo, std::int64_t hi,
                                const std::string& where, const std::string& text,
                                const ArgumentSpelling& spelling)
{
    return DesignRules::Varied(setting, lo, hi, where, text, spelling);
}

void SweepCall::CheckGrid(std::int64_t runs, const ArgumentSpelling& spelling)
{
    DesignRules::CheckGrid(runs, spelling);
}

void SweepCall::CheckRuns(std::int64_t rows, std::int64_t replicates,
                          const ArgumentSpelling& spelling)
{
    DesignRules::CheckRuns(rows, replicates, spelling);
}

std::int64_t SweepCall::DefaultJobs()
{
    return SweepRunner::DefaultJobs();
}

std::int64_t SweepCall::Runs() const
{
    return static_cast<std::int64_t>(Data->Plan.Runs().size());
}

void SweepCall::Run(std::int64_t jobs, const std::atomic<bool>* stop,
                    const std::function<void()>& onRunDone)
{
    Data->Results = SweepRunner(Data->Plan, jobs, stop).Run({}, onRunDone);
    // Reached only when the runner returns. A cancelled or failed first run throws above and
    // leaves Done false, so Summary and Indices keep refusing.
    Data->Done = true;
}

std::vector<SummaryColumn> SweepCall::Summary() const
{
    if (!Data->Done) {
        throw std::logic_error("SweepCall: the summary of a sweep not yet run");
    }
    const SweepPlan& plan = Data->Plan;
    const std::vector<SweepRun>& runs = plan.Runs();
    std::vector<SummaryColumn> columns;
    // Only a design has rows to number; a grid's summary starts straight with its axes.
    if (plan.DesignOf() != nullptr) {
        columns.push_back(Whole(std::string(SummaryCsv::ROW), runs.size()));
        for (const SweepRun& run : runs) {
            columns.back().Whole.push_back(static_cast<std::int64_t>(run.DesignRow.value_or(0)));
        }
    }
    for (std::size_t a = 0; a < plan.Axes().size(); ++a) {
        columns.push_back(Whole(std::string(plan.Axes()[a].Setting->Name), runs.size()));
        for (const SweepRun& run : runs) {
            columns.back().Whole.push_back(run.Values[a]);
        }
    }
    columns.push_back(Whole(std::string(SummaryCsv::REPLICATE), runs.size()));
    for (const SweepRun& run : runs) {
        columns.back().Whole.push_back(run.Replicate);
    }
    columns.push_back(Whole(std::string(SummaryCsv::CLOCK_START), runs.size()));
    for (const SweepRun& run : runs) {
        columns.back().Whole.push_back(run.Config.ClockStart);
    }
    // The metric columns follow Results while the columns above follow the plan's runs. The runner
    // returns results in the plan's order, so cell i of each column belongs to the same run.
    for (const RunMetric metric : SummaryMetrics::Chosen(plan.Base())) {
        SummaryColumn column = Whole(SummaryMetrics::Of(metric).Name, runs.size());
        const bool whole = SummaryMetrics::Whole(metric);
        const bool optional = SummaryMetrics::MayBeEmpty(metric, plan.Base().MetricsFrom);
        // A metric that is not whole is Real even when it may be empty, since NaN can mark its
        // gaps. Whole numbers have no such marker, so one that may be empty becomes Optional and
        // needs Missing beside it.
        column.Type = !whole     ? SummaryColumn::Kind::Real
                      : optional ? SummaryColumn::Kind::Optional
                                 : SummaryColumn::Kind::Whole;
        for (const RunStatistics& result : Data->Results) {
            // The value the summary file's text stands for.
            const std::optional<double> value = SummaryMetrics::Value(metric, result);
            if (whole) {
                // An empty cell still takes a place, so that Whole and Missing keep one entry per
                // run: 7, none, 9 become 7, 0, 9 with only the second marked missing. The 0 is a
                // filler and must be read together with Missing.
                column.Whole.push_back(static_cast<std::int64_t>(value.value_or(0)));
                column.Missing.push_back(!value);
            } else {
                column.Real.push_back(value.value_or(std::numeric_limits<double>::quiet_NaN()));
            }
        }
        // Missing stays filled for Optional columns alone; for a Whole column its marks carry
        // nothing.
        if (!optional) {
            column.Missing.clear();
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

IndexTable SweepCall::Indices(std::vector<std::string>& warnings) const
{
    const SweepPlan& plan = Data->Plan;
    const Design* design = plan.DesignOf();
    // A plan made from axes has no design to analyse, so it is refused here even after Run.
    if (design == nullptr || !Data->Done) {
        throw std::logic_error("SweepCall: the indices of a design not yet run");
    }
    // From the summary's values, as the runner's indices come, alike after one run
    // and after a merge.
    const std::vector<RunStatistics> written =
        SummaryRows::Read(SummaryCsv::Text(plan, Data->Results), plan, "experiment");
    return IndexColumns(AnalyseDesign(*design, plan.Replicates(),
                                      MetricColumns(written, SummaryMetrics::Chosen(plan.Base())),
                                      warnings));
}

} // namespace pelloria
