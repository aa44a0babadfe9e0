// SPDX-License-Identifier: MIT
#pragma once

#include "sweep/SweepCall.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>
#include <utility>
#include <vector>

namespace pelloria {

// Named columns of numbers, in order: a pandas DataFrame for Python when pandas is
// installed, a dict of numpy arrays otherwise. A whole-number column with empty
// cells becomes pandas' nullable Int64, or a numpy masked array.
class ColumnTable {
public:
    void Add(std::string name, pybind11::array values);
    void AddOptional(std::string name, pybind11::array values, pybind11::array missing);

    // The summary's columns, handed over without copying the numbers.
    static ColumnTable FromSummary(std::vector<SummaryColumn> columns);
    // A design's indices: str columns, then float64 ones with NaN for an empty index.
    static ColumnTable FromIndices(const IndexTable& indices);

    pybind11::object ToPython() &&;

private:
    struct Column {
        std::string Name;
        pybind11::array Values;
        pybind11::object Missing;
    };
    std::vector<Column> Columns;
};

} // namespace pelloria
