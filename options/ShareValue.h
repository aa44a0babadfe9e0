// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// A share written as a decimal number, above 0 and below 1: --peel-alpha, --min-mass.
class ShareValue {
public:
    // Throws CliError naming `option` for text that is not one.
    static double Read(std::string_view text, const std::string& option);
};

} // namespace pelloria
