// SPDX-License-Identifier: MIT
#pragma once

#include "CliOptions.h"
#include "Design.h"
#include "RunConfig.h"

namespace pelloria {

class StatusStream;

// A design from the command line: built, or read from its file; written by
// --design-out; then each row run --runs times through the sweep's machinery
// (workers, histories, resume, shards), and the summary.
class Experiment {
public:
    Experiment(const CliOptions& options, const RunConfig& base);

    void Run(const StatusStream& status);

    // --merge of a design's parts: each must come from the design and runs that the
    // options define.
    static void Merge(const CliOptions& options, const RunConfig& base);

    // The design the options define: its seed is --design-seed or the clock start.
    static Design DesignOf(const CliOptions& options, const RunConfig& base);

private:
    const CliOptions& Options;
    RunConfig Base;
};

} // namespace pelloria
