#pragma once

#include "CliOptions.h"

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

private:
    RunConfig BaseConfig(const CliOptions& options) const;
    // A clock start taken from the wall clock is printed, so that the run can be
    // repeated; only once every output has opened.
    void AnnounceClockStart(const CliOptions& options, const RunConfig& config) const;
    bool ShowProgress(const CliOptions& options) const;
    void RunSingle(const CliOptions& options, const RunConfig& config);
    void RunSweep(const CliOptions& options, const RunConfig& base);

    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsTerminal;
};

} // namespace pelloria
