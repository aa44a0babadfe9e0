// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunConfig.h"

#include <string>

namespace pelloria {

// The clock start, every setting that differs from its default and the seeding,
// e.g. "clock 1700000035 · pbowl-limit 60 · frame large · reset seeding". A first
// seeding is named with the CBOWL values it gives, which are not the defaults.
std::string PlotTitle(const RunConfig& config);

} // namespace pelloria
