// SPDX-License-Identifier: MIT
#include "formats/SummaryRows.h"

#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/CsvCells.h"
#include "formats/SummaryCsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pelloria {

namespace {

constexpr std::int64_t MEAN_SCALE = 1000;

template <typename Number> bool Parse(const std::string& text, Number& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && ptr == end && error == std::errc();
}

// Where a kind's statistics lie in a row.
struct KindCells {
    std::size_t Final = 0;
    std::size_t Min = 0;
    std::size_t Max = 0;
    std::size_t Mean = 0;
    std::size_t ExtinctStep = 0;
};

KindCells Find(const std::vector<std::string>& header, const SummaryCsv::Kind& kind)
{
    const auto at = [&](std::string_view column) {
        const std::string name = SummaryCsv::Column(kind, column);
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) {
            throw std::logic_error("SummaryRows: the plan's columns have no " + name);
        }
        return static_cast<std::size_t>(found - header.begin());
    };
    return {at(SummaryCsv::FINAL), at(SummaryCsv::MIN), at(SummaryCsv::MAX), at(SummaryCsv::MEAN),
            at(SummaryCsv::EXTINCT_STEP)};
}

bool ReadKind(const std::vector<std::string>& cells, const KindCells& at,
              PopulationStatistics& kind)
{
    double mean = 0;
    if (!Parse(cells[at.Final], kind.Final) || !Parse(cells[at.Min], kind.Min) ||
        !Parse(cells[at.Max], kind.Max) || !Parse(cells[at.Mean], mean)) {
        return false;
    }
    // Sum / Samples gives back the written mean as the nearest double.
    kind.Samples = MEAN_SCALE;
    kind.Sum = std::llround(mean * MEAN_SCALE);
    if (!cells[at.ExtinctStep].empty()) {
        std::int64_t step = 0;
        if (!Parse(cells[at.ExtinctStep], step)) {
            return false;
        }
        kind.FirstExtinctStep = step;
    }
    return true;
}

// The header must be the one these runs write: its columns by name, in order.
void CheckHeader(const std::vector<std::string>& header, const std::vector<std::string>& columns,
                 const std::string& option)
{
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

std::vector<RunStatistics> SummaryRows::Read(const std::string& text,
                                             const std::vector<std::string>& columns,
                                             const std::string& option)
{
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = CsvCells::Of(line);
    CheckHeader(header, columns, option);
    std::vector<KindCells> kinds;
    for (const SummaryCsv::Kind& kind : SummaryCsv::Kinds) {
        kinds.push_back(Find(header, kind));
    }
    std::vector<RunStatistics> runs;
    for (std::size_t number = 2; std::getline(lines, line); ++number) {
        const std::vector<std::string> cells = CsvCells::Of(line);
        RunStatistics run;
        bool read = cells.size() == header.size();
        for (std::size_t k = 0; read && k < kinds.size(); ++k) {
            read = ReadKind(cells, kinds[k], run.*SummaryCsv::Kinds[k].Statistics);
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
