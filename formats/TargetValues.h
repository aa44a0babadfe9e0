// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

namespace pelloria {

// A calibration's targets' values of one run, or of the observation, in the
// order of the targets; none where there is no such value (no cycle, a kind that
// never died out), as the summary leaves its cell empty.
using TargetValues = std::vector<std::optional<double>>;

} // namespace pelloria
