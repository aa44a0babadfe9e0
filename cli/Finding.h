// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "run/RunConfig.h"

namespace pelloria {

class StatusStream;
struct FindSpec;

// --find from the command line: the search's FindSpec handed to FindSearch, its
// outputs (--summary, --boxes, --report) opened before any run and put in place
// together once every round has run; with the progress bar, a line on standard
// error after each round. With --journal each run is recorded as it ends, and
// --resume runs only those the journal lacks.
class Finding {
public:
    Finding(const CliOptions& options, const RunConfig& base);

    void Run(const StatusStream& status);

    static FindSpec SpecOf(const CliOptions& options, const RunConfig& base);

private:
    const CliOptions& Options;
    RunConfig Base;
};

} // namespace pelloria
