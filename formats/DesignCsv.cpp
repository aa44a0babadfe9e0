// SPDX-License-Identifier: MIT
#include "formats/DesignCsv.h"

#include <array>
#include <charconv>

namespace pelloria {

// Builds the whole table in one string, header first, then a line for each entry of Values led by
// its index from 0. Whether Unit is empty decides both the _unit columns and their cells, which
// keeps the two in step; if it is not, it needs an entry for each row of Values. One setting x may
// give "row,x_unit,x" and then "0,0.5,12".
std::string DesignCsv::Text(const Design& design)
{
    const bool unit = !design.Unit.empty();
    std::string out = "row";
    if (unit) {
        for (const VariedSetting& varied : design.Spec.Vary) {
            out += ',' + varied.Name + "_unit";
        }
    }
    for (const VariedSetting& varied : design.Spec.Vary) {
        out += ',' + varied.Name;
    }
    out += '\n';
    // The shortest form of a double takes at most 24 characters, so each one fits.
    std::array<char, 32> number{};
    for (std::size_t row = 0; row < design.Values.size(); ++row) {
        out += std::to_string(row);
        if (unit) {
            for (const double u : design.Unit[row]) {
                // to_chars ignores the locale: the decimal mark is always a point.
                const auto written = std::to_chars(number.data(), number.data() + number.size(), u);
                out += ',';
                out.append(number.data(), written.ptr);
            }
        }
        for (const std::int32_t value : design.Values[row]) {
            out += ',' + std::to_string(value);
        }
        out += '\n';
    }
    return out;
}

} // namespace pelloria
