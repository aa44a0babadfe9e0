// SPDX-License-Identifier: MIT
#include "options/PageSpeed.h"

#include <array>

namespace pelloria {

// Describes the page's speed parameter as a choice row, static so that the returned reference
// stays valid after the call.
const OptionSpec& PageSpeed::Parameter()
{
    static constexpr std::array Speeds{
        OptionChoice{"real", REAL},
        OptionChoice{"fast", FAST},
    };
    static constexpr OptionSpec Speed{
        .Name = "speed", .Value = OptionValue::Choice, .Choices = Speeds};
    return Speed;
}

} // namespace pelloria
