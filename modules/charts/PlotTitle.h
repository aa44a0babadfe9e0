// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunConfig.h"

#include <string>

namespace pelloria {

// The clock start and every setting that differs from its default, e.g.
// "clock 1700000035 · pbowl-limit 60 · frame large".
std::string PlotTitle(const RunConfig& config);

} // namespace pelloria
