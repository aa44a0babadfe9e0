// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"

#include <pybind11/pybind11.h>

#include <cstdint>

namespace pelloria {

// The design a pandas DataFrame holds, as a design file holds one: each column
// names a setting, by the runner's name or with underscores, and each row is a
// design row. Its cells are whole numbers: ints, or floats that hold whole numbers
// (numpy and pandas make float columns). A mistake raises ValueError naming the
// column as written and the row by its position, from 0 as the summary's `row`
// counts ("design column 'pbowl_limit', row 3: 40.5 is not a whole number; ...");
// a cell of another type raises TypeError.
class FrameDesign {
public:
    // Whether `design` is a DataFrame; pandas is not imported for it.
    static bool Is(pybind11::handle design);
    // Its design, of rows run `replicates` times each.
    static Design Read(pybind11::handle frame, std::int64_t replicates);
};

} // namespace pelloria
