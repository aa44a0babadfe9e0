// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "design/Design.h"
#include "run/RunConfig.h"

#include <ostream>

namespace pelloria {

class StatusStream;

// A design from the command line: built, or read from its file; written by
// --design-out; then each row run --runs times through the sweep's machinery
// (workers, histories, resume, shards), the summary, and from it the indices and
// the report.
class Experiment {
public:
    // `err` takes the analysis's warnings.
    Experiment(const CliOptions& options, const RunConfig& base, std::ostream& err);

    void Run(const StatusStream& status);

    // --merge of a design's parts: each must come from the design and runs that the
    // options define.
    static void Merge(const CliOptions& options, const RunConfig& base, std::ostream& err);

    // The design the options define: its seed is --design-seed or the clock start.
    static Design DesignOf(const CliOptions& options, const RunConfig& base);

private:
    const CliOptions& Options;
    RunConfig Base;
    std::ostream& Err;
};

} // namespace pelloria
