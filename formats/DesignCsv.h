// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"

#include <string>

namespace pelloria {

// The text of --design-out: a header "row", then each varied setting's point in
// the unit interval as NAME_unit (none for a file design), then each setting's
// value; one line per design row, in design order. The points are written in
// the shortest form that reads back as the same double.
class DesignCsv {
public:
    static std::string Text(const Design& design);
};

} // namespace pelloria
