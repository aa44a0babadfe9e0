// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "run/RunConfig.h"

namespace pelloria {

class StatusStream;

// --calibrate from the command line: the observation read, the outputs opened
// before any run, then ABC-SMC (Calibration) or, with --accept, rejection over a
// summary (RejectionAbc), and every output put in place together.
class Calibrate {
public:
    Calibrate(const CliOptions& options, const RunConfig& base);
    void Run(const StatusStream& status);

private:
    void Reject();

    const CliOptions& Options;
    RunConfig Base;
};

} // namespace pelloria
