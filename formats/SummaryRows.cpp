// SPDX-License-Identifier: MIT
#include "formats/SummaryRows.h"

#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/CsvCells.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace pelloria {

namespace {

// The header must be the one these runs write: its columns by name, in order.
void CheckHeader(const std::vector<std::string>& header, const std::vector<std::string>& columns,
                 const std::string& option)
{
    // The sizes are compared first because mismatch reads one header name for each of our columns
    // and would run past the end of a shorter header.
    if (header.size() != columns.size()) {
        throw CliError(option + ": the summary's header has " + std::to_string(header.size()) +
                       " columns, not the " + std::to_string(columns.size()) +
                       " of these runs' summary");
    }
    const auto [ours, theirs] = std::mismatch(columns.begin(), columns.end(), header.begin());
    if (ours != columns.end()) {
        throw CliError(option + ": the summary's column " +
                       std::to_string(ours - columns.begin() + 1) + " is '" + Printable(*theirs) +
                       "', not '" + *ours + "' as in these runs' summary");
    }
}

} // namespace

// Checks the header, finds once where each metric lies, then makes one run of each further line,
// in the order of the lines. The cells before the metrics count towards a row's width but are not
// read.
std::vector<RunStatistics> SummaryRows::Read(const std::string& text, const SweepPlan& plan,
                                             const std::string& option)
{
    const std::vector<std::string> columns = SummaryCsv::Columns(plan);
    const std::vector<RunMetric> metrics = SummaryMetrics::Chosen(plan.Base());
    std::istringstream lines(text);
    std::string line;
    // With an empty text the line stays empty and CheckHeader refuses it, since a summary has at
    // least replicate and clock_start.
    std::getline(lines, line);
    const std::vector<std::string> header = CsvCells::Of(line);
    CheckHeader(header, columns, option);
    // Where each metric's cells lie in a row.
    std::vector<std::size_t> cellOf;
    for (const RunMetric metric : metrics) {
        const std::string& name = SummaryMetrics::Of(metric).Name;
        const auto found = std::find(header.begin(), header.end(), name);
        // CheckHeader has already matched the names, so a miss means that Columns and Chosen
        // disagree within the program.
        if (found == header.end()) {
            throw std::logic_error("SummaryRows: the plan's columns have no " + name);
        }
        cellOf.push_back(static_cast<std::size_t>(found - header.begin()));
    }
    std::vector<RunStatistics> runs;
    for (std::size_t number = 2; std::getline(lines, line); ++number) {
        const std::vector<std::string> cells = CsvCells::Of(line);
        RunStatistics run;
        // The width is tested before the loop, because cellOf holds positions in a row as wide as
        // the header. The first bad cell ends the loop.
        bool read = cells.size() == header.size();
        for (std::size_t m = 0; read && m < metrics.size(); ++m) {
            read = SummaryMetrics::Read(metrics[m], cells[cellOf[m]], run);
        }
        if (!read) {
            throw CliError(option + ": line " + std::to_string(number) +
                           " of the summary is not a row of this design");
        }
        runs.push_back(run);
    }
    return runs;
}

} // namespace pelloria
