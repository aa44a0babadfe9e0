// SPDX-License-Identifier: MIT
#include "design/DesignBuilder.h"

#include "design/DesignRandom.h"
#include "design/LatinHypercube.h"
#include "design/MorrisTrajectories.h"
#include "design/SaltelliSample.h"
#include "design/VariedScale.h"
#include "model/SettingTable.h"

#include <stdexcept>

namespace pelloria {

// The method decides the unit points, and the settings then turn them into values. Column i of
// both tables belongs to spec.Vary[i], so the scales must be built in that order.
Design DesignBuilder::Build(const DesignSpec& spec)
{
    Design design;
    design.Spec = spec;
    const std::size_t k = spec.Vary.size();
    // A fresh generator for each build makes the result depend on the spec alone.
    DesignRandom random(spec.Seed);
    switch (spec.Method) {
    case DesignMethod::Lhs:
        design.Unit = LatinHypercube::Unit(spec.Samples, k, random);
        break;
    case DesignMethod::Sobol:
        // No random stream is passed, so the seed does not change a Sobol design's points.
        design.Unit = SaltelliSample::Unit(spec.Samples, k, spec.SecondOrder);
        break;
    case DesignMethod::Morris:
        design.Unit = MorrisTrajectories::Unit(spec.Samples, k, spec.Levels, random);
        break;
    case DesignMethod::File:
        throw std::logic_error("DesignBuilder::Build: a file design is read, not built");
    }

    std::vector<VariedScale> scales;
    scales.reserve(k);
    for (const VariedSetting& varied : spec.Vary) {
        const SettingSpec* setting = SettingTable::Find(varied.Name);
        if (setting == nullptr) {
            throw std::logic_error("DesignBuilder::Build: unknown setting " + varied.Name);
        }
        scales.emplace_back(*setting, varied);
    }
    design.Values.reserve(design.Unit.size());
    for (const std::vector<double>& point : design.Unit) {
        std::vector<std::int32_t> values(k);
        for (std::size_t i = 0; i < k; ++i) {
            // A Morris point may be exactly 1, the upper end of the range, which belongs to the
            // nearest value and not to a cell beyond the last.
            values[i] = spec.Method == DesignMethod::Morris ? scales[i].Nearest(point[i])
                                                            : scales[i].Cell(point[i]);
        }
        design.Values.push_back(std::move(values));
    }
    return design;
}

} // namespace pelloria
