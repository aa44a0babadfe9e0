// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/ReplicateRows.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelloria {

// The seed's share of a metric's variance, from one-way random-effects variance
// components of its runs row by row: the noise σ²_w, the variance of one run
// about its row's mean (ReplicateRows::WithinVariance, unbiased), and the
// settings' variance, var(row means) - σ²_w / R floored at 0. var(row means) is
// taken with ddof 1: over independent rows its expectation is then the settings'
// variance plus σ²_w / R exactly, so that the difference is unbiased. The share is
// σ²_w / (σ²_w + settings' variance): 1 when the settings change nothing.
struct SeedShare {
    std::optional<double> Share;
    // The 95 % bootstrap half-width over the design rows, each resample picking
    // rows with all their runs.
    std::optional<double> Conf;

    // The shares of several metrics of the same rows (each with two runs or more,
    // none constant), resampled alike with `seed`.
    static std::vector<SeedShare> Of(const std::vector<ReplicateRows>& rows, std::uint64_t seed,
                                     std::size_t resamples);
};

} // namespace pelloria
