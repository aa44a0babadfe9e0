// SPDX-License-Identifier: MIT
#pragma once

#include "options/DesignMethod.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// One setting a design varies, over Lo..Hi inclusive.
struct VariedSetting {
    std::string Name;
    std::int32_t Lo = 0;
    std::int32_t Hi = 0;
};

// What --design, --vary, --samples, --levels, --second-order, --design-seed and
// --bootstrap say.
struct DesignSpec {
    DesignMethod Method = DesignMethod::Lhs;
    std::vector<VariedSetting> Vary;
    std::int64_t Samples = 0;
    std::int32_t Levels = 4;
    bool SecondOrder = false;
    std::uint64_t Seed = 0;
    std::int32_t Bootstrap = 1000;
};

// A design's rows in design order (Saltelli order for Sobol, trajectory by
// trajectory for Morris): each row's point in the unit cube (empty for a file
// design) and the varied settings' values, in the order of Spec.Vary.
struct Design {
    DesignSpec Spec;
    std::vector<std::vector<double>> Unit;
    std::vector<std::vector<std::int32_t>> Values;
};

} // namespace pelloria
