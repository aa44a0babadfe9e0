// SPDX-License-Identifier: MIT
#pragma once

#include "options/DesignMethod.h"

#include <cstdint>

namespace pelloria {

// Whether a method has indices of each varied setting at one run per row: Sobol's
// S1 and ST, Morris's mu*, and for Latin hypercube and file designs the partial
// rank correlations.
constexpr bool HasSettingIndices(DesignMethod method)
{
    switch (method) {
    case DesignMethod::Sobol:
    case DesignMethod::Morris:
    case DesignMethod::Lhs:
    case DesignMethod::File:
        return true;
    }
    return false;
}

// Whether a design of `method` with `runs` runs per row has indices to give: its
// settings' indices, and with two runs or more the seed's share, which every
// design has. The one rule that --indices and Python's experiment() follow, so
// that neither writes a table with no rows.
constexpr bool IndicesSupported(DesignMethod method, std::int64_t runs)
{
    return runs >= 2 || HasSettingIndices(method);
}

} // namespace pelloria
