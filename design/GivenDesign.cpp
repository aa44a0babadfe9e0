// SPDX-License-Identifier: MIT
#include "design/GivenDesign.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pelloria {

// Wraps finished rows as a Design whose method is File, deriving each setting's bounds from the
// values in its column.
Design GivenDesign::Of(std::span<const SettingSpec* const> columns,
                       std::vector<std::vector<std::int32_t>> rows)
{
    Design design;
    design.Spec.Method = DesignMethod::File;
    for (const SettingSpec* setting : columns) {
        // The bounds start inverted so that the first value replaces both: with a range of 0 to
        // 100, Lo starts at 100 and Hi at 0, and a column of 20 and 50 ends with 20 and 50.
        design.Spec.Vary.push_back({std::string(setting->Name), setting->Max, setting->Min});
    }
    for (const std::vector<std::int32_t>& row : rows) {
        if (row.size() != columns.size()) {
            throw std::logic_error("GivenDesign: a row without one value for each column");
        }
        for (std::size_t c = 0; c < row.size(); ++c) {
            VariedSetting& varied = design.Spec.Vary[c];
            varied.Lo = std::min(varied.Lo, row[c]);
            varied.Hi = std::max(varied.Hi, row[c]);
        }
    }
    design.Values = std::move(rows);
    return design;
}

} // namespace pelloria
