// SPDX-License-Identifier: MIT
#pragma once

#include "options/GivenOptions.h"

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

// A file that an option reads.
struct NamedInput {
    std::string Option;
    std::string Path;
};

// Two outputs in one file would leave only the one written last, and an output in
// an input's file destroys it, so such a command line is refused before any run,
// with CliError naming both.
// Files are compared by FileIdentity: a link or another spelling is caught too.
class OutputClash {
public:
    // The outputs given, from the rows of the option table that name one, in the
    // table's order.
    static std::vector<NamedOutput> Given(const GivenOptions& options);
    // The files read, from the rows of the option table that read one, in the
    // table's order.
    static std::vector<NamedInput> Read(const GivenOptions& options);

    // Each given output against every other, and against every file read: what
    // every command checks before it opens an output.
    static void CheckCommand(const GivenOptions& options);

    // Each given output against every other.
    static void Check(const std::vector<NamedOutput>& outputs);

    // Each of a sweep's outputs against the history directory and what the sweep
    // reads and writes there: its manifest and each run's history.
    static void CheckSweep(const std::vector<NamedOutput>& outputs,
                           const std::optional<std::string>& csvDir, const SweepPlan& plan);

    // Each output against each input: writing one would destroy what is being read.
    static void CheckInputs(const std::vector<NamedOutput>& outputs,
                            const std::vector<NamedInput>& inputs);
};

} // namespace pelloria
