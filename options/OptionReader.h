// SPDX-License-Identifier: MIT
#pragma once

#include "options/GivenOptions.h"
#include "options/OptionSpec.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Reads one command line's options into GivenOptions, each from its row of the
// option table, in the order they were given. The runner, the window and the page
// each split their own command line and hand every option here, so that all three
// accept and refuse the same things with the same messages.
class OptionReader {
public:
    explicit OptionReader(GivenOptions& given) : Target(given) {}

    // One occurrence of the row's option, as typed: its name, alias or negation.
    // `value` is null for an option that takes none. Throws CliError for a value
    // the row refuses and for a second occurrence of a row that is not repeatable.
    void Read(const OptionSpec& spec, const std::string& typed, const std::string* value);

    // Whether a row that may be given once was given.
    bool Given(std::string_view name) const;
    // The names of those rows, in the order given.
    const std::vector<std::string>& GivenOnce() const { return Seen; }

private:
    GivenOptions& Target;
    std::vector<std::string> Seen;
};

} // namespace pelloria
