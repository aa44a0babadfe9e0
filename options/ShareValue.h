// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// A share written as a decimal number above 0: below 1 for --peel-alpha and
// --min-mass, at most 1 for --accept and --min-acceptance, where all is a share.
class ShareValue {
public:
    // Throws CliError naming `option` for text that is not one.
    static double Read(std::string_view text, const std::string& option);
    static double ReadUpToOne(std::string_view text, const std::string& option);

private:
    static double Read(std::string_view text, const std::string& option, bool oneAllowed);
};

} // namespace pelloria
