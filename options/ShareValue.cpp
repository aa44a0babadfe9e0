// SPDX-License-Identifier: MIT
#include "options/ShareValue.h"

#include "base/CliError.h"

#include <charconv>

namespace pelloria {

// Both public readers pass through the private Read, which parses with from_chars and differs
// between them only in whether 1 itself is accepted.
double ShareValue::Read(std::string_view text, const std::string& option)
{
    return Read(text, option, false);
}

double ShareValue::ReadUpToOne(std::string_view text, const std::string& option)
{
    return Read(text, option, true);
}

double ShareValue::Read(std::string_view text, const std::string& option, bool oneAllowed)
{
    double share = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, share);
    // A NaN, which from_chars can read, fails `share > 0` and so counts as out of range.
    const bool inRange = share > 0 && (oneAllowed ? share <= 1 : share < 1);
    // Parsing must reach the end, so "0.5x" is refused although its start reads as 0.5.
    if (text.empty() || read.ec != std::errc() || read.ptr != end || !inRange) {
        throw CliError(option + ": '" + std::string(text) + "' is not a share; give a number " +
                       (oneAllowed ? "above 0 and at most 1" : "above 0 and below 1"));
    }
    return share;
}

} // namespace pelloria
