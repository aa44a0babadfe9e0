// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"

#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// The widest 95 % half-width written of an index that is a share or a
// correlation (Sobol's, the seed's share, PRCC), whose values lie about 0 ... 1:
// one wider than this comes from resamples whose variance nearly vanished, and
// says nothing about the index. Morris's mu* is in the metric's own units per
// unit of a setting, which no fixed bound fits, and is not bounded.
inline constexpr double MAX_HALF_WIDTH = 10;

inline bool TooWide(const std::optional<double>& conf)
{
    return conf && !(*conf <= MAX_HALF_WIDTH);
}

// Clears each share or correlation whose interval is wider than MAX_HALF_WIDTH,
// and its interval (each column X_conf is the interval of X), with one warning per
// metric naming them.
void DropWideIntervals(std::vector<IndexRow>& rows, std::vector<std::string>& warnings);

} // namespace pelloria
