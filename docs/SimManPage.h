// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// pelloria-sim(1), from the option and setting tables that --help reads.
class SimManPage {
public:
    static std::string Text(std::string_view version);
};

} // namespace pelloria
