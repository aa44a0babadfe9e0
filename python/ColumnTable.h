// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pelloria {

// Named columns of numbers, in order: a pandas DataFrame for Python when pandas is
// installed, a dict of numpy arrays otherwise.
class ColumnTable {
public:
    using Values = std::variant<std::vector<std::int64_t>, std::vector<double>>;

    void Add(std::string name, Values values);

    // CSV text of numbers as pandas.read_csv reads it: a column of whole numbers is
    // int64, any other float64 with NaN for an empty cell.
    static ColumnTable FromCsv(const std::string& text);

    pybind11::object ToPython() &&;

private:
    std::vector<std::pair<std::string, Values>> Columns;
};

} // namespace pelloria
