// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/StepCursor.h"

#include <cstdint>
#include <vector>

namespace pelloria {

// The lowest and highest count of one kind in each pixel column, kept while the run
// goes: memory depends on the columns, never on the steps, and a one-step spike or
// dip still shows as its column's range.
class ColumnBins {
public:
    struct Column {
        std::int64_t FirstStep;
        std::int64_t LastStep;
        std::int32_t Min;
        std::int32_t Max;
    };

    // For steps 0 .. steps, spread over at most `columns` columns.
    ColumnBins(std::int64_t steps, std::int32_t columns);

    void Add(std::int64_t step, std::int32_t count);
    // The columns that have received a count, in step order.
    std::vector<Column> Columns() const;

private:
    StepCursor Spans;
    std::vector<Column> Bins;
};

} // namespace pelloria
