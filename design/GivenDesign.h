// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "model/SettingSpec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pelloria {

// A design made elsewhere and given as its rows, from a file or a data frame: each
// column a setting, each row its values, already in the settings' ranges. Each
// setting's Lo and Hi are the least and greatest value its column holds.
class GivenDesign {
public:
    static Design Of(std::span<const SettingSpec* const> columns,
                     std::vector<std::vector<std::int32_t>> rows);
};

} // namespace pelloria
