// SPDX-License-Identifier: MIT
#include "formats/SummaryRows.h"

#include "base/CliError.h"
#include "formats/CsvCells.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace pelloria {

namespace {

constexpr std::size_t COLUMNS_PER_KIND = 5;
constexpr std::int64_t MEAN_SCALE = 1000;

template <typename Number> bool Parse(const std::string& text, Number& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && ptr == end && error == std::errc();
}

bool ReadKind(const std::vector<std::string>& cells, std::size_t at, PopulationStatistics& kind)
{
    double mean = 0;
    if (!Parse(cells[at], kind.Final) || !Parse(cells[at + 1], kind.Min) ||
        !Parse(cells[at + 2], kind.Max) || !Parse(cells[at + 3], mean)) {
        return false;
    }
    // Sum / Samples gives back the written mean as the nearest double.
    kind.Samples = MEAN_SCALE;
    kind.Sum = std::llround(mean * MEAN_SCALE);
    if (!cells[at + 4].empty()) {
        std::int64_t step = 0;
        if (!Parse(cells[at + 4], step)) {
            return false;
        }
        kind.FirstExtinctStep = step;
    }
    return true;
}

} // namespace

std::vector<RunStatistics> SummaryRows::Read(const std::string& text, std::size_t leading,
                                             const std::string& option)
{
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::vector<RunStatistics> runs;
    for (std::size_t number = 2; std::getline(lines, line); ++number) {
        const std::vector<std::string> cells = CsvCells::Of(line);
        RunStatistics run;
        if (cells.size() != leading + 2 * COLUMNS_PER_KIND ||
            !ReadKind(cells, leading, run.PBowls) ||
            !ReadKind(cells, leading + COLUMNS_PER_KIND, run.CBowls)) {
            throw CliError(option + ": line " + std::to_string(number) +
                           " of the summary is not a row of this design");
        }
        runs.push_back(run);
    }
    return runs;
}

} // namespace pelloria
