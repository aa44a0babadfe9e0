// SPDX-License-Identifier: MIT
#include "options/OptionReader.h"

#include "base/CliError.h"
#include "base/WholeValue.h"
#include "options/OptionValues.h"

#include <algorithm>

namespace pelloria {

void OptionReader::Read(const OptionSpec& spec, const std::string& typed, const std::string* value)
{
    if (!spec.Repeatable) {
        if (Given(spec.Name)) {
            // An option and its negation are one choice, made once.
            throw CliError(spec.Negation.empty()
                               ? typed + ": given more than once"
                               : std::string(spec.Name) + " and " + std::string(spec.Negation) +
                                     ": given more than once");
        }
        Seen.emplace_back(spec.Name);
    }
    // A value that came through a C string or an address's %00 could hold a NUL,
    // which would end it early in any message or file name made of it.
    if (value != nullptr) {
        WholeValue::Text(*value, typed);
    }
    OptionValues::Apply(spec, typed, value, Target);
}

bool OptionReader::Given(std::string_view name) const
{
    return std::find(Seen.begin(), Seen.end(), name) != Seen.end();
}

} // namespace pelloria
