// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"

namespace pelloria {

// Builds a Latin hypercube, Sobol or Morris design from its spec: the points in
// the unit cube, then each varied setting's values. A Latin hypercube and Sobol
// cut each setting's range into equal cells (VariedScale::Cell); Morris, whose
// levels include both ends, takes the nearest value (VariedScale::Nearest).
class DesignBuilder {
public:
    // The spec's settings are known and its ranges checked.
    static Design Build(const DesignSpec& spec);
};

} // namespace pelloria
