// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "run/RunConfig.h"

#include <ostream>
#include <string>
#include <vector>

namespace pelloria {

// The whole of pelloria-sim behind main(): parses the arguments, runs a single run
// or a sweep, writes the outputs and returns the exit status (0 done, 2 bad input
// or an output that cannot be written, 1 anything else).
class SimApp {
public:
    SimApp(std::ostream& out, std::ostream& err, bool errIsTerminal)
        : Out(out), Err(err), ErrIsTerminal(errIsTerminal)
    {
    }

    int Run(const std::vector<std::string>& args);

    // The run the options describe; without --clock-start it starts now.
    static RunConfig BaseConfig(const CliOptions& options);

private:
    void Perform(const CliOptions& options);
    void Answer(const CliOptions& options);
    void Merge(const CliOptions& options);
    void RunSingle(const CliOptions& options, const RunConfig& config);
    int Fail(const std::exception& error, int status);
    // The line for a run that ran out of memory: which option it ran out for.
    static std::string OutOfMemory(const CliOptions* options);

    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsTerminal;
};

} // namespace pelloria
