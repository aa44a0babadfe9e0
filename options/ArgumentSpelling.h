// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// How a front end writes the arguments a message names. Each argument is known by
// its row of the runner's option table ("--second-order"); this base spells them
// as the runner's command line does, and a front end with names of its own
// overrides it, so that a rule checked once reads in each front end's words.
class ArgumentSpelling {
public:
    virtual ~ArgumentSpelling() = default;

    // The option's name: "--levels".
    virtual std::string Name(std::string_view option) const;
    // The option given `value` (empty for a flag): "--design sobol".
    virtual std::string Written(std::string_view option, std::string_view value) const;
    // The option, given `value`, as the subject of a rule it breaks: "--levels".
    virtual std::string Given(std::string_view option, std::string_view value) const;
    // The value of an argument a message is about, after the argument's name
    // (already spelled): "--levels: 5".
    virtual std::string Value(std::string_view name, std::string_view value) const;
    // What the option takes: "--samples N".
    virtual std::string Form(std::string_view option) const;
    // What the option runs: "--design".
    virtual std::string Call(std::string_view option) const;
    // A placeholder of the option table's value names: "LO".
    virtual std::string Word(std::string_view word) const;
};

} // namespace pelloria
