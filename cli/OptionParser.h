// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "cli/OptionForms.h"
#include "options/OptionReader.h"
#include "options/OptionSpec.h"

#include <string>
#include <vector>

namespace pelloria {

// Turns the arguments (without the program name) into options, reading each from
// its row of the option table. Every mistake throws CliError with one line that
// names the option and what it accepts. Options take their value as the next
// argument or after '='.
class OptionParser {
public:
    static CliOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();

private:
    explicit OptionParser(const std::vector<std::string>& args) : Args(args) {}

    void ParseAll();
    void ParseOne(const OptionSpec& spec, const std::string& name, const std::string* value);

    const std::vector<std::string>& Args;
    CliOptions Options;
    OptionReader Reader{Options};
    OptionForms Forms;
};

} // namespace pelloria
