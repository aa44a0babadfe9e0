// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelloria {

class SweepPlan;

// An output and the option that names it.
struct NamedOutput {
    std::string Option;
    std::optional<std::string> Path;
};

// Two outputs in one file would leave only the one written last, so such a
// command line is refused before any run, with CliError naming both options.
// Files are compared by FileIdentity: a link or another spelling is caught too.
class OutputClash {
public:
    // Each given output against every other.
    static void Check(const std::vector<NamedOutput>& outputs);

    // The summary against the history directory and each run's history in it.
    static void CheckSweep(const std::string& summary, const std::optional<std::string>& csvDir,
                           const SweepPlan& plan);
};

} // namespace pelloria
