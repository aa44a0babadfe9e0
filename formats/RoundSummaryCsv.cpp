// SPDX-License-Identifier: MIT
#include "formats/RoundSummaryCsv.h"

#include "base/NumberText.h"
#include "formats/SummaryCsv.h"

namespace pelloria {

// Puts the round and the weight in front of the design summary's own header and rows, which
// SummaryCsv builds, so the rest of a line has one spelling.
std::string RoundSummaryCsv::Header(const SweepPlan& plan)
{
    return std::string(ROUND) + ',' + std::string(WEIGHT) + ',' + SummaryCsv::Header(plan);
}

std::string RoundSummaryCsv::Lines(const SweepPlan& plan, std::int64_t round, std::size_t firstRow,
                                   const std::vector<double>& weights,
                                   const std::vector<RunStatistics>& results)
{
    std::string out;
    for (std::size_t i = 0; i < results.size(); ++i) {
        SweepRun run = plan.Runs()[i];
        // The row within the round picks the weight before firstRow is added: row 3 of a round
        // starting at 40 is written as 43. The run is a copy, so the plan keeps its own numbering.
        const std::size_t row = *run.DesignRow;
        run.DesignRow = firstRow + row;
        out += std::to_string(round) + ',' + NumberText::Shortest(weights[row]) + ',' +
               SummaryCsv::Row(run, results[i]);
    }
    return out;
}

} // namespace pelloria
