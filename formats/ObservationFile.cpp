// SPDX-License-Identifier: MIT
#include "formats/ObservationFile.h"

#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/CsvCells.h"
#include "formats/CsvHistoryWriter.h"
#include "formats/SummaryMetrics.h"
#include "run/RunStatistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pelloria {

namespace {

// Turns a calibration's observation into one value for each target, in the order of the targets.
// Read loads the table and hands it to Of, which goes by the header: a history's columns lead to
// OfHistory, and other tables must be one row of metrics. OfHistory puts the counts through
// RunStatistics and takes the targets from there, while a table's values are taken from its cells
// as they are. An entry without a value keeps its place, so a target and its value share an index.
bool IsHistory(const CsvTable& table)
{
    // The sizes come first because std::equal takes the second range to be as long as the first
    // and would read past its end.
    return table.Header.size() == CsvHistoryWriter::Columns.size() &&
           std::equal(table.Header.begin(), table.Header.end(), CsvHistoryWriter::Columns.begin());
}

// Gives nullptr for an unknown name. The loop takes each metric by reference because its address
// is returned, and a copy would be gone by then.
const SummaryMetrics::Metric* MetricNamed(std::string_view name)
{
    for (const SummaryMetrics::Metric& metric : SummaryMetrics::All()) {
        if (metric.Name == name) {
            return &metric;
        }
    }
    return nullptr;
}

} // namespace

Observation ObservationFile::Read(const std::string& path, const RunConfig& config,
                                  std::span<const RunMetric> targets, const std::string& option)
{
    return Of(CsvTable::Read(path, option), config, targets,
              option + ": '" + Printable(path) + "'");
}

Observation ObservationFile::Of(const CsvTable& table, const RunConfig& config,
                                std::span<const RunMetric> targets, const std::string& where)
{
    if (IsHistory(table)) {
        CountSeries history;
        for (std::size_t r = 0; r < table.Rows.size(); ++r) {
            const std::vector<std::string>& row = table.Rows[r];
            std::int64_t step = 0;
            std::int32_t p = 0;
            std::int32_t c = 0;
            // Only the form of the cells is checked here. Signs and the order of steps are left to
            // OfHistory, which can also be called with counts that come from no table.
            if (!CsvCells::Number(row[0], step) || !CsvCells::Number(row[1], p) ||
                !CsvCells::Number(row[2], c)) {
                throw CliError(where + " row " + std::to_string(r + 1) +
                               " is not a step and two whole counts");
            }
            history.Steps.push_back(step);
            history.PBowls.push_back(p);
            history.CBowls.push_back(c);
        }
        return OfHistory(std::move(history), config, targets, where);
    }
    // Each column is checked, even one that no target uses, so that a misspelt metric is reported
    // and not passed over.
    for (const std::string& name : table.Header) {
        if (MetricNamed(name) == nullptr) {
            // The history's header ends with its newline, which is cut off to keep the message on
            // one line.
            throw CliError(where + " has the column '" + Printable(name) +
                           "', which is neither a history's (" +
                           std::string(CsvHistoryWriter::Header().substr(
                               0, CsvHistoryWriter::Header().size() - 1)) +
                           ") nor a metric; the metrics are " + SummaryMetrics::Names());
        }
        // The count includes the column itself, hence more than 1.
        if (std::count(table.Header.begin(), table.Header.end(), name) > 1) {
            throw CliError(where + " has the column '" + name + "' twice");
        }
    }
    if (table.Rows.size() != 1) {
        throw CliError(where + " has " + std::to_string(table.Rows.size()) +
                       " rows of targets; a table of targets has one");
    }
    Observation observation;
    // The targets lead, not the columns: a column that is no target is passed over and its cell is
    // not looked at.
    for (const RunMetric target : targets) {
        const std::string& name = SummaryMetrics::Of(target).Name;
        const std::ptrdiff_t column = table.Column(name);
        if (column < 0) {
            throw CliError(where + " has no column " + name + ", a target of --target");
        }
        const std::string& cell = table.Rows[0][static_cast<std::size_t>(column)];
        // The empty entry holds the target's place; without it, later values would move to the
        // wrong targets.
        if (cell.empty()) {
            observation.Values.emplace_back();
            continue;
        }
        double value = 0;
        // NaN compares false with 0, so `value < 0` alone would let it pass; isfinite refuses it
        // and infinity.
        if (!CsvCells::Number(cell, value) || !std::isfinite(value) || value < 0) {
            throw CliError(where + " has '" + Printable(cell) + "' for " + name +
                           ", which is not a number of 0 or more");
        }
        observation.Values.emplace_back(value);
    }
    return observation;
}

Observation ObservationFile::OfHistory(CountSeries history, const RunConfig& config,
                                       std::span<const RunMetric> targets, const std::string& where)
{
    // These refer into `history`, which may therefore be moved into the result only after their
    // last use.
    const std::vector<std::int64_t>& steps = history.Steps;
    const std::vector<std::int32_t>& pbowls = history.PBowls;
    const std::vector<std::int32_t>& cbowls = history.CBowls;
    // The loop below uses one index for all three columns, so their lengths must agree first.
    if (pbowls.size() != steps.size() || cbowls.size() != steps.size()) {
        throw CliError(where + " has columns of different lengths");
    }
    if (steps.size() < 2) {
        throw CliError(where + " has " + std::to_string(steps.size()) +
                       " samples; a history needs two at least");
    }
    RunStatistics statistics(config);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (pbowls[i] < 0 || cbowls[i] < 0) {
            throw CliError(where + " has a negative count at step " + std::to_string(steps[i]));
        }
        // Steps may have gaps but not repeat: 0, 10, 25 is taken and 0, 10, 10 is refused. `i > 0`
        // keeps the first sample from looking at one before it.
        if (steps[i] < 0 || (i > 0 && steps[i] <= steps[i - 1])) {
            throw CliError(where + " has the step " + std::to_string(steps[i]) +
                           " out of order; its steps rise from 0 or more");
        }
        statistics.OnSample(steps[i], pbowls[i], cbowls[i]);
    }
    // The last step is known to be the greatest only after the loop has checked the order. A
    // history that ends exactly at the first measured step passes.
    if (steps.back() < config.MetricsFrom) {
        throw CliError(where + " ends at step " + std::to_string(steps.back()) +
                       ", before --metrics-from " + std::to_string(config.MetricsFrom) +
                       "; it has too few steps to measure");
    }
    // The statistics are told that the samples have ended before any metric is read from them.
    statistics.OnFinished();
    Observation observation;
    for (const RunMetric target : targets) {
        observation.Values.push_back(SummaryMetrics::Value(target, statistics));
    }
    observation.History = std::move(history);
    return observation;
}

} // namespace pelloria
