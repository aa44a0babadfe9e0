// SPDX-License-Identifier: MIT
#pragma once

#include "formats/TargetValues.h"

#include <span>
#include <vector>

namespace pelloria {

// The distance of adaptive ABC: the Euclidean distance over the targets, each
// difference divided by that target's scale. A target that one side has and the
// other lacks puts the two at an infinite distance; one that both lack adds nothing.
class AbcDistance {
public:
    explicit AbcDistance(std::vector<double> scales) : Scales(std::move(scales)) {}

    // Each target's median absolute deviation over `runs`, the values they have.
    // A target with none, or with a median absolute deviation of 0, has a scale of
    // 0; Spread says why.
    static std::vector<double> MedianAbsoluteDeviations(std::span<const TargetValues> runs);
    // A target's median absolute deviation is 0 when more than half of its values
    // agree: then the mean absolute deviation from the median stands for it. Fully
    // constant (or absent) targets cannot be scaled: their indices.
    static std::vector<std::size_t> Constant(std::span<const TargetValues> runs,
                                             std::vector<double>& scales);

    double Between(const TargetValues& run, const TargetValues& observed) const;
    const std::vector<double>& Of() const { return Scales; }

private:
    std::vector<double> Scales;
};

} // namespace pelloria
