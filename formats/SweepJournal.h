// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "files/GrowingFile.h"
#include "files/OutputFile.h"
#include "run/RunConfig.h"
#include "run/RunMetric.h"
#include "run/RunStatistics.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

class LineReader;

// The journal of a sweep's finished runs (--journal), so that a sweep, or one
// shard of it, resumes from its own finished runs without any history. A first
// line names the sweep as a part does,
//   #pelloria-sweep-journal fingerprint=F shard=K/N runs=M version=V
// (a whole sweep is shard 0/1); the second names the columns; each further line
// is one finished run: its number in the sweep, for each kind its final, minimum
// and maximum count, the sum of its counts, its samples and its first extinct step
// (empty if never), then the summary's cells of those of its metrics that these do
// not give (ExtraOf), so that its statistics come back exact, and last the CRC-32
// of the line before it, in 8 hex digits. A line whose check fails, a torn last
// line among them, counts as absent: that run runs again.
//
// The lines come as the runs finish, each synced before the run counts as done
// (GrowingFile). Once every run is done the journal is written again, whole, with
// the runs in order, among the command's outputs: it ends the same whatever
// --jobs and however often the sweep was resumed.
class SweepJournal {
public:
    static constexpr std::string_view MARK = "#pelloria-sweep-journal";
    // The keys of the first line's fields, each written " KEY=VALUE".
    static constexpr std::string_view FINGERPRINT = "fingerprint";
    static constexpr std::string_view SHARD = "shard";
    static constexpr std::string_view RUNS = "runs";
    static constexpr std::string_view VERSION = "version";
    // The columns that are the journal's own: the run's number first, each kind's
    // sum and samples, and the check last.
    static constexpr std::string_view RUN = "run";
    static constexpr std::string_view SUM = "sum";
    static constexpr std::string_view SAMPLES = "samples";
    static constexpr std::string_view CHECK = "crc32";
    // Longer than any line a journal holds.
    static constexpr std::size_t LONGEST_LINE = 4096;

    // The journal at `path` of shard `shardIndex` of `shardCount` of the sweep of
    // `plan` that `fingerprint` names (SweepManifest), written by `version`.
    // Nothing is read or written before Open.
    SweepJournal(std::string path, const SweepPlan& plan, std::string fingerprint,
                 std::int64_t shardIndex, std::int64_t shardCount, std::string version);
    // The same for `runs` runs of `base` numbered without a plan: a search's, whose
    // rounds' plans follow from the runs before them.
    SweepJournal(std::string path, const RunConfig& base, std::size_t runs, std::string fingerprint,
                 std::string version);

    // Reads the journal the path names, if any, for --resume, and returns the
    // statistics of the runs it holds, by their number in the sweep. Another
    // sweep's, shard's or version's journal, or a file that is no journal, is
    // refused with CliError; what a killed run left of its temporaries is removed.
    std::map<std::size_t, RunStatistics> Read() const;
    // Before any run: puts in place the journal of the runs `kept`, ready for
    // Record, and opens the one that Final finishes.
    void Start(const std::map<std::size_t, RunStatistics>& kept);
    // Adds a finished run, synced; from any thread.
    void Record(std::size_t run, const RunStatistics& statistics);
    // The whole journal, with `results[i]` for the run `runs[i]`, as an output for
    // the command's set, which puts it in place.
    OutputTarget& Final(const std::vector<std::size_t>& runs,
                        const std::vector<RunStatistics>& results);

    // The first two lines.
    std::string Header() const;
    // The line of a finished run, with the cells of the `extra` metrics.
    static std::string Line(std::size_t run, const RunStatistics& statistics,
                            std::span<const RunMetric> extra = {});
    // The metrics of the runs of `config` that the kinds' columns do not give back,
    // each with a column of its own after them, its cell as the summary writes it:
    // the cycles' period and amplitude, the steps and the steps both kinds coexist,
    // when the summary has them.
    static std::vector<RunMetric> ExtraOf(const RunConfig& config);
    // The runs that the text of a journal holds, as Read reads it.
    std::map<std::size_t, RunStatistics> Parse(std::string_view text) const;

private:
    std::map<std::size_t, RunStatistics> Take(LineReader& lines) const;
    void CheckMark(std::string_view line) const;
    std::optional<std::pair<std::size_t, RunStatistics>> Entry(std::string_view line) const;

    std::string Path;
    std::size_t RunCount;
    // Whether a run may have measured no step (--metrics-from).
    bool Unmeasured;
    std::string Fingerprint;
    std::int64_t ShardIndex;
    std::int64_t ShardCount;
    std::string Version;
    std::vector<RunMetric> Extra;
    GrowingFile Live;
    OutputFile Whole;
};

} // namespace pelloria
