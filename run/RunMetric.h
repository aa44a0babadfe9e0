// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// What a run can be measured by: a quantity of one kind's counts, or of the run as
// a whole. The summary names them and writes them (formats/SummaryMetrics).
enum class MetricKind : std::uint8_t { PBowls, CBowls, Run };

enum class MetricQuantity : std::uint8_t {
    Final,
    Min,
    Max,
    Mean,
    ExtinctStep,
    Period,
    Amplitude,
    Steps,
    Coexist,
    CoexistSteps,
};

struct RunMetric {
    MetricKind Kind;
    MetricQuantity Quantity;

    friend constexpr bool operator==(const RunMetric&, const RunMetric&) = default;
    // Measured from the counts of every step while both kinds live, which are kept
    // until the last of those steps (CycleStatistics).
    constexpr bool OfCycles() const
    {
        return Quantity == MetricQuantity::Period || Quantity == MetricQuantity::Amplitude;
    }
};

} // namespace pelloria
