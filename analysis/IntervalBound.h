// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"

#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// The widest 95 % half-width written. Every index here is a share or a mean of
// effects of the order of the metric's own scale; an interval wider than this
// comes from resamples whose variance nearly vanished, and says nothing about the
// index.
inline constexpr double MAX_HALF_WIDTH = 10;

inline bool TooWide(const std::optional<double>& conf)
{
    return conf && !(*conf <= MAX_HALF_WIDTH);
}

// Clears each index whose interval is wider than MAX_HALF_WIDTH, and its interval
// (each column X_conf is the interval of X), with one warning per metric naming
// them.
void DropWideIntervals(std::vector<IndexRow>& rows, std::vector<std::string>& warnings);

} // namespace pelloria
