// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace pelloria {

// One index of a row, as INDEX_COLUMNS names its field.
using IndexField = std::optional<double> IndexRow::*;

// The column name of an index's field, as the tables and the legends give it.
constexpr std::string_view ColumnName(IndexField field)
{
    for (const IndexColumn& column : INDEX_COLUMNS) {
        if (column.Field == field) {
            return column.Name;
        }
    }
    return {};
}

// Whether some row has a value of the index.
inline bool AnyHas(const std::vector<IndexRow>& rows, IndexField field)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const IndexRow& row) { return (row.*field).has_value(); });
}

} // namespace pelloria
