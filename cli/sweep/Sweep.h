// SPDX-License-Identifier: MIT
#pragma once

#include "CliOptions.h"
#include "OutputFile.h"
#include "RunConfig.h"
#include "ShardSelection.h"
#include "SweepManifest.h"
#include "SweepPlan.h"
#include "SweepWork.h"

#include <memory>
#include <optional>
#include <vector>

namespace pelloria {

class StatusStream;
class SummaryPlot;

// A whole sweep from the command line: every combination of the swept values
// (or one shard of them), with the histories in --csv-dir, resumed from the
// complete ones when asked, run on --jobs workers; then the summary, or the
// shard's part of it, and the summary plot.
class Sweep {
public:
    Sweep(const CliOptions& options, const RunConfig& base);
    // The runs of a design, or of any plan, with the same options and outputs.
    Sweep(const CliOptions& options, SweepPlan plan);
    ~Sweep();
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    // Returns the statistics of the runs this invocation owns (its shard, or all),
    // in the plan's order.
    std::vector<RunStatistics> Run(const StatusStream& status);
    const SweepPlan& Runs() const { return Plan; }

private:
    std::optional<ShardSelection> SelectShard() const;
    void CheckOutputs() const;
    void OpenOutputs();
    SweepWork ClaimWork() const;
    std::vector<RunStatistics> RunAll(const std::vector<std::size_t>& runs,
                                      const StatusStream& status) const;
    void WriteOutputs(const std::vector<RunStatistics>& results);

    const CliOptions& Options;
    RunConfig Base;
    SweepPlan Plan;
    std::optional<ShardSelection> Shard;
    SweepManifest Manifest;
    OutputFile Summary;
    std::unique_ptr<SummaryPlot> Chart;
};

} // namespace pelloria
