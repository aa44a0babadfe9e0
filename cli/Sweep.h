// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "design/ShardSelection.h"
#include "design/SweepPlan.h"
#include "files/OutputFile.h"
#include "formats/SweepManifest.h"
#include "run/RunConfig.h"
#include "sweep/SweepWork.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace pelloria {

class StatusStream;
class SummaryPlot;
class SweepJournal;
class SweepReport;

// A whole sweep from the command line: every combination of the swept values
// (or one shard of them), with the histories in --csv-dir and the finished runs in
// --journal, resumed from those when asked, run on --jobs workers; then the
// summary, or the shard's part of it, the summary plot and a grid's report.
class Sweep {
public:
    // What an interrupt of many runs says: which of the runs done are kept, in the
    // journal at `journal` and the histories in `historyDir`, when given.
    static std::string InterruptMessage(const std::optional<std::string>& journal,
                                        const std::optional<std::string>& historyDir);
    // Makes --csv-dir's directory and its missing parents. Returns the outermost
    // folder it made, which holds the others, or an empty string when the directory
    // was there. Throws CliError naming --csv-dir.
    static std::string MakeHistoryDir(const std::string& path);
    // `err` takes the report's warnings.
    Sweep(const CliOptions& options, const RunConfig& base, std::ostream& err);
    // The runs of a design, or of any plan, with the same options and outputs.
    Sweep(const CliOptions& options, SweepPlan plan);
    ~Sweep();
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    // Returns the statistics of the runs this invocation owns (its shard, or all),
    // in the plan's order.
    std::vector<RunStatistics> Run(const StatusStream& status);
    const SweepPlan& Runs() const { return Plan; }

    // Outputs written from the whole summary (a design's indices and report): given
    // the summary's text, writes them and returns them, so that they are put in
    // place together with the summary. Not called for a shard.
    using SummaryOutputs = std::function<std::vector<OutputTarget*>(const std::string& summary)>;
    void AlsoWrite(SummaryOutputs outputs) { Derived = std::move(outputs); }
    // An output written before the runs (a design's --design-out), put in place
    // with the summary, a shard's too; null for none.
    void AlsoCommit(OutputTarget* output) { Written = output; }

private:
    std::int64_t Jobs() const;
    std::optional<ShardSelection> SelectShard() const;
    void CheckOutputs() const;
    // With --journal, the runs it holds when resuming; none otherwise.
    std::map<std::size_t, RunStatistics> ReadJournal();
    void OpenOutputs();
    SweepWork ClaimWork(const std::map<std::size_t, RunStatistics>& journalled);
    std::vector<RunStatistics> RunAll(const std::vector<std::size_t>& runs,
                                      const StatusStream& status) const;
    void WriteOutputs(const SweepWork& work);

    const CliOptions& Options;
    std::ostream* Err = nullptr;
    RunConfig Base;
    SweepPlan Plan;
    std::optional<ShardSelection> Shard;
    SweepManifest Manifest;
    OutputFile Summary;
    std::unique_ptr<SummaryPlot> Chart;
    std::unique_ptr<SweepReport> Report;
    std::unique_ptr<SweepJournal> Journal;
    SummaryOutputs Derived;
    OutputTarget* Written = nullptr;
};

} // namespace pelloria
