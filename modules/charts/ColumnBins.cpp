// SPDX-License-Identifier: MIT
#include "modules/charts/ColumnBins.h"

#include <algorithm>
#include <limits>

namespace pelloria {

// Keeps a running lowest and highest count for each column of steps. The constructor lays out the
// columns with empty ranges, Add widens the one its step falls in, and Columns returns those that
// were touched. The total is steps + 1 because step 0 counts too.
ColumnBins::ColumnBins(std::int64_t steps, std::int32_t columns)
    : Spans(StepSpans(steps + 1, columns))
{
    const StepSpans spans(steps + 1, columns);
    Bins.reserve(static_cast<std::size_t>(spans.Size()));
    for (std::int64_t c = 0; c < spans.Size(); ++c) {
        Bins.push_back({spans.FirstStep(c), spans.LastStep(c),
                        std::numeric_limits<std::int32_t>::max(),
                        std::numeric_limits<std::int32_t>::min()});
    }
}

void ColumnBins::Add(std::int64_t step, std::int32_t count)
{
    Column& column = Bins[static_cast<std::size_t>(Spans.Of(step))];
    column.Min = std::min(column.Min, count);
    column.Max = std::max(column.Max, count);
}

std::vector<ColumnBins::Column> ColumnBins::Columns() const
{
    std::vector<Column> filled;
    // An untouched column still has Min at the largest value and Max at the smallest, so this test
    // drops it.
    std::copy_if(Bins.begin(), Bins.end(), std::back_inserter(filled),
                 [](const Column& column) { return column.Min <= column.Max; });
    return filled;
}

} // namespace pelloria
