// SPDX-License-Identifier: MIT
#include "options/ShareValue.h"

#include "base/CliError.h"

#include <charconv>

namespace pelloria {

double ShareValue::Read(std::string_view text, const std::string& option)
{
    double share = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, share);
    if (text.empty() || read.ec != std::errc() || read.ptr != end || !(share > 0 && share < 1)) {
        throw CliError(option + ": '" + std::string(text) +
                       "' is not a share; give a number above 0 and below 1");
    }
    return share;
}

} // namespace pelloria
