// SPDX-License-Identifier: MIT
#include "options/ArgumentSpelling.h"

#include "base/Joined.h"
#include "options/OptionTable.h"

namespace pelloria {

// Spells arguments as the runner's command line does. Written, Given, Form and Call take the
// option's spelling from the virtual Name, so overriding Name alone changes all four; Value and
// Word use their text as it comes.
std::string ArgumentSpelling::Name(std::string_view option) const
{
    return std::string(option);
}

std::string ArgumentSpelling::Written(std::string_view option, std::string_view value) const
{
    return value.empty() ? Name(option) : Joined({Name(option), " ", value});
}

std::string ArgumentSpelling::Given(std::string_view option, std::string_view) const
{
    return Name(option);
}

std::string ArgumentSpelling::Value(std::string_view name, std::string_view value) const
{
    return Joined({name, ": ", value});
}

// Needs an option with a PROGRAM_SIM row, whose ValueName it reads directly.
std::string ArgumentSpelling::Form(std::string_view option) const
{
    return Joined({Name(option), " ", OptionTable::Find(option, PROGRAM_SIM)->ValueName});
}

std::string ArgumentSpelling::Call(std::string_view option) const
{
    return Name(option);
}

std::string ArgumentSpelling::Word(std::string_view word) const
{
    return std::string(word);
}

} // namespace pelloria
