// SPDX-License-Identifier: MIT
#include "formats/SummaryMetrics.h"
#include "base/NumberText.h"

#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/CsvCells.h"
#include "formats/SummaryCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace pelloria {

namespace {

// Holds the table of metrics that a summary's columns come from, and turns each metric into text
// and back. The table fixes the names and the order, and lookups, defaults and the parsing of
// names all work from it. The conversions switch on the metric's quantity, first the run's own and
// then, once a kind is picked, that kind's. What Cell writes Read must accept, and Value must give
// the number the cell shows, so a new quantity needs a case in all three.
constexpr std::int64_t MEAN_SCALE = 1000;

using Q = MetricQuantity;

// A column's word without its prefix, and whether a config that names no metrics gets it.
struct Quantity {
    Q Id;
    std::string_view Word;
    bool Default;
};

// Each kind's quantities, then the run's, in the summary's order.
constexpr std::array KindQuantities{
    Quantity{Q::Final, SummaryCsv::FINAL, true},
    Quantity{Q::Min, SummaryCsv::MIN, true},
    Quantity{Q::Max, SummaryCsv::MAX, true},
    Quantity{Q::Mean, SummaryCsv::MEAN, true},
    Quantity{Q::ExtinctStep, SummaryCsv::EXTINCT_STEP, true},
    Quantity{Q::Period, SummaryCsv::PERIOD, false},
    Quantity{Q::Amplitude, SummaryCsv::AMPLITUDE, false},
};
constexpr std::array RunQuantities{
    Quantity{Q::Steps, SummaryCsv::STEPS, false},
    Quantity{Q::Coexist, SummaryCsv::COEXIST, false},
    Quantity{Q::CoexistSteps, SummaryCsv::COEXIST_STEPS, false},
};

// Crosses the kinds with their quantities, every PBOWL column before the first CBOWL one, and ends
// with the run's own: 2 * 7 + 3 = 17 entries, from pbowls_final to coexist_steps.
std::vector<SummaryMetrics::Metric> MakeTable()
{
    std::vector<SummaryMetrics::Metric> table;
    for (const auto& [kind, prefix] : {std::pair{MetricKind::PBowls, SummaryCsv::PBOWLS},
                                       std::pair{MetricKind::CBowls, SummaryCsv::CBOWLS}}) {
        for (const Quantity& quantity : KindQuantities) {
            table.push_back({{kind, quantity.Id},
                             std::string(prefix).append("_").append(quantity.Word),
                             quantity.Default});
        }
    }
    for (const Quantity& quantity : RunQuantities) {
        table.push_back({{MetricKind::Run, quantity.Id}, std::string(quantity.Word), false});
    }
    return table;
}

// Meant for a kind's metrics only: one of MetricKind::Run would get CBowls. Callers therefore
// settle the run's own quantities in a first switch before they ask.
const PopulationStatistics& KindOf(RunMetric metric, const RunStatistics& statistics)
{
    return metric.Kind == MetricKind::PBowls ? statistics.PBowls : statistics.CBowls;
}

PopulationStatistics& KindOf(RunMetric metric, RunStatistics& statistics)
{
    return metric.Kind == MetricKind::PBowls ? statistics.PBowls : statistics.CBowls;
}

// The shortest text that reads back as the same double; periods and amplitudes
// are halves and quarters, which it writes exactly.
std::string Shortest(double value)
{
    return NumberText::Shortest(value);
}

// A cell that may be empty: nothing read, and true, for an empty one.
template <typename Number, typename Take> bool ParseOptional(std::string_view text, Take take)
{
    // `take` is not called for an empty cell, so the statistics keep what they held before.
    if (text.empty()) {
        return true;
    }
    Number value{};
    if (!CsvCells::Number(text, value)) {
        return false;
    }
    take(value);
    return true;
}

// A cell with a minimum or maximum shows that some step was measured. Taking the larger number
// leaves a sample count set by a mean alone, so the columns may be read in any order.
void MarkMeasured(PopulationStatistics& kind)
{
    kind.Samples = std::max<std::int64_t>(kind.Samples, 1);
}

} // namespace

std::span<const SummaryMetrics::Metric> SummaryMetrics::All()
{
    // Built at the first call and kept until the program ends, so the spans and references handed
    // out stay valid.
    static const std::vector<Metric> Table = MakeTable();
    return Table;
}

const SummaryMetrics::Metric& SummaryMetrics::Of(RunMetric metric)
{
    for (const Metric& known : All()) {
        if (known.Id == metric) {
            return known;
        }
    }
    // The table is meant to hold every metric there is, so getting here is a mistake in the
    // program and not in the user's input.
    throw std::logic_error("SummaryMetrics: a metric without a column");
}

std::vector<RunMetric> SummaryMetrics::Chosen(const RunConfig& config)
{
    // The config's list replaces the defaults altogether and keeps its own order. With a stop
    // condition the steps are then there only if the list names them, which is why StepsTaken
    // looks for them.
    if (!config.Metrics.empty()) {
        return config.Metrics;
    }
    std::vector<RunMetric> chosen;
    for (const Metric& metric : All()) {
        if (metric.Default ||
            (config.StopWhen && metric.Id == RunMetric{MetricKind::Run, Q::Steps})) {
            chosen.push_back(metric.Id);
        }
    }
    return chosen;
}

std::string SummaryMetrics::Names()
{
    std::string names;
    for (const Metric& metric : All()) {
        names.append(names.empty() ? "" : ", ").append(metric.Name);
    }
    return names;
}

std::vector<RunMetric> SummaryMetrics::Parse(std::string_view text, const std::string& option)
{
    const std::span<const Metric> all = All();
    // One flag per table entry does two jobs: it catches a name given twice and puts the result in
    // the table's order, so "steps,pbowls_min" gives pbowls_min and then steps.
    std::vector<bool> given(all.size());
    // The word counts only as the whole text; within a list it is looked up like any other name
    // and refused.
    if (text == ALL) {
        given.assign(all.size(), true);
    } else {
        for (std::size_t start = 0;;) {
            // After the last comma find gives npos, which min turns into the text's size, and that
            // ends the loop below. An empty text, a doubled comma or one at the end gives an empty
            // name, which matches no metric.
            const std::size_t end = std::min(text.find(',', start), text.size());
            const std::string_view name = text.substr(start, end - start);
            const auto found = std::find_if(
                all.begin(), all.end(), [&](const Metric& metric) { return metric.Name == name; });
            if (found == all.end()) {
                throw CliError(option + ": " +
                               (name.empty() ? std::string("an empty name")
                                             : "'" + Printable(std::string(name)) + "'") +
                               " is not a metric; the metrics are " + Names() + ", or " +
                               std::string(ALL));
            }
            const auto at = static_cast<std::size_t>(found - all.begin());
            if (given[at]) {
                throw CliError(option + ": " + found->Name + " is given twice");
            }
            given[at] = true;
            if (end == text.size()) {
                break;
            }
            start = end + 1;
        }
    }
    std::vector<RunMetric> chosen;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (given[i]) {
            chosen.push_back(all[i].Id);
        }
    }
    return chosen;
}

std::optional<double> SummaryMetrics::Value(RunMetric metric, const RunStatistics& statistics)
{
    switch (metric.Quantity) {
    case Q::Steps:
        return static_cast<double>(statistics.Steps);
    case Q::Coexist:
        return statistics.Coexist ? 1.0 : 0.0;
    case Q::CoexistSteps:
        return static_cast<double>(statistics.CoexistSteps);
    default:
        break;
    }
    const PopulationStatistics& kind = KindOf(metric, statistics);
    switch (metric.Quantity) {
    case Q::Final:
        return kind.Final;
    case Q::Min:
        // An unmeasured run has no minimum, so none is given rather than whatever number the field
        // holds.
        return kind.Measured() ? std::optional<double>(kind.Min) : std::nullopt;
    case Q::Max:
        return kind.Measured() ? std::optional<double>(kind.Max) : std::nullopt;
    case Q::Mean: {
        if (!kind.Measured()) {
            return std::nullopt;
        }
        // The value the summary's text stands for.
        const std::string text = SummaryCsv::MeanText(kind.Mean());
        // Going through the text makes this the same number that a reader of the summary gets: a
        // mean of 2.0004 is written as 2.000 and counts as 2.
        double rounded = 0;
        std::from_chars(text.data(), text.data() + text.size(), rounded);
        return rounded;
    }
    case Q::ExtinctStep:
        return kind.FirstExtinctStep ? std::optional<double>(*kind.FirstExtinctStep) : std::nullopt;
    case Q::Period:
        return kind.Period;
    case Q::Amplitude:
        return kind.Amplitude;
    default:
        return std::nullopt;
    }
}

std::string SummaryMetrics::Cell(RunMetric metric, const RunStatistics& statistics)
{
    switch (metric.Quantity) {
    case Q::Steps:
        return std::to_string(statistics.Steps);
    case Q::Coexist:
        return statistics.Coexist ? "1" : "0";
    case Q::CoexistSteps:
        return std::to_string(statistics.CoexistSteps);
    default:
        break;
    }
    const PopulationStatistics& kind = KindOf(metric, statistics);
    switch (metric.Quantity) {
    case Q::Final:
        return std::to_string(kind.Final);
    case Q::Min:
        return kind.Measured() ? std::to_string(kind.Min) : std::string();
    case Q::Max:
        return kind.Measured() ? std::to_string(kind.Max) : std::string();
    case Q::Mean:
        return kind.Measured() ? SummaryCsv::MeanText(kind.Mean()) : std::string();
    case Q::ExtinctStep:
        return kind.FirstExtinctStep ? std::to_string(*kind.FirstExtinctStep) : std::string();
    case Q::Period:
        return kind.Period ? Shortest(*kind.Period) : std::string();
    case Q::Amplitude:
        return kind.Amplitude ? Shortest(*kind.Amplitude) : std::string();
    default:
        return {};
    }
}

// A false result can leave `statistics` changed: a coexist cell of "2" sets the flag to false
// before it is refused. Callers give up the whole run then.
bool SummaryMetrics::Read(RunMetric metric, std::string_view cell, RunStatistics& statistics)
{
    switch (metric.Quantity) {
    case Q::Steps:
        return CsvCells::Number(cell, statistics.Steps) && statistics.Steps >= 0;
    case Q::Coexist:
        statistics.Coexist = cell == "1";
        return cell == "1" || cell == "0";
    case Q::CoexistSteps:
        return CsvCells::Number(cell, statistics.CoexistSteps) && statistics.CoexistSteps >= 0;
    default:
        break;
    }
    PopulationStatistics& kind = KindOf(metric, statistics);
    switch (metric.Quantity) {
    case Q::Final:
        return CsvCells::Number(cell, kind.Final);
    case Q::Min:
        return ParseOptional<std::int32_t>(cell, [&](std::int32_t value) {
            kind.Min = value;
            MarkMeasured(kind);
        });
    case Q::Max:
        return ParseOptional<std::int32_t>(cell, [&](std::int32_t value) {
            kind.Max = value;
            MarkMeasured(kind);
        });
    case Q::Mean:
        return ParseOptional<double>(cell, [&](double mean) {
            // Sum / Samples gives back the written mean as the nearest double.
            kind.Samples = MEAN_SCALE;
            // A cell of 2.346 becomes a sum of 2346 over 1000 samples; llround removes the small
            // error of the multiplication. Neither number is the run's real one, only their
            // quotient has a meaning.
            kind.Sum = std::llround(mean * MEAN_SCALE);
        });
    case Q::ExtinctStep:
        return ParseOptional<std::int64_t>(
            cell, [&](std::int64_t step) { kind.FirstExtinctStep = step; });
    case Q::Period:
        return ParseOptional<double>(cell, [&](double value) { kind.Period = value; });
    case Q::Amplitude:
        return ParseOptional<double>(cell, [&](double value) { kind.Amplitude = value; });
    default:
        return false;
    }
}

// Counts, steps and the 0 or 1 of coexistence are whole; a mean, a period or an amplitude may have
// a fraction.
bool SummaryMetrics::Whole(RunMetric metric)
{
    return metric.Quantity != Q::Mean && metric.Quantity != Q::Period &&
           metric.Quantity != Q::Amplitude;
}

bool SummaryMetrics::MayBeEmpty(RunMetric metric, std::int64_t metricsFrom)
{
    switch (metric.Quantity) {
    case Q::ExtinctStep:
    case Q::Period:
    case Q::Amplitude:
        return true;
    case Q::Min:
    case Q::Max:
    case Q::Mean:
        // Runs that count from a later step may have measured none, and Cell leaves these three
        // empty then. The final count does not depend on measured steps and is always written.
        return metricsFrom > 0;
    default:
        return false;
    }
}

std::vector<std::int64_t> SummaryMetrics::StepsTaken(const RunConfig& config,
                                                     const std::vector<RunStatistics>& runs)
{
    const std::vector<RunMetric> chosen = Chosen(config);
    std::vector<std::int64_t> steps;
    // Statistics read back from a summary hold the steps only if it has that column. Without it
    // Steps would keep its initial value, so an empty list is returned instead of misleading
    // numbers.
    if (config.StopWhen && std::find(chosen.begin(), chosen.end(),
                                     RunMetric{MetricKind::Run, Q::Steps}) != chosen.end()) {
        for (const RunStatistics& run : runs) {
            steps.push_back(run.Steps);
        }
    }
    return steps;
}

} // namespace pelloria
