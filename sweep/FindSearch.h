// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/FindReport.h"
#include "analysis/PrimBoxes.h"
#include "analysis/RunOutcome.h"
#include "design/Design.h"
#include "design/RoundProposal.h"
#include "design/SweepPlan.h"
#include "formats/BoxesCsv.h"
#include "formats/SweepManifest.h"
#include "run/RunConfig.h"
#include "run/RunStatistics.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// What --find and pelloria.find() are asked.
struct FindSpec {
    FindOutcome Outcome;
    std::vector<VariedSetting> Vary;
    std::int64_t Samples = 0;
    std::int64_t Rounds = 5;
    std::int64_t Runs = 1;
    std::uint64_t Seed = 0;
    PrimSettings Prim;
    RunConfig Base;
};

// What a search takes from runs done before it and gives of its own as they end:
// a resumed search's journal.
struct FindKept {
    // The statistics of runs already done, by their number in the search (the
    // search's row times its Runs, plus the replicate); those runs do not run again.
    std::map<std::size_t, RunStatistics> Done;
    // Called on a worker thread with the number in the search and the statistics
    // of each run once it has run, not for those of Done.
    std::function<void(std::size_t run, const RunStatistics& statistics)> Finished;
    // The folder of the runs' histories (--csv-dir), none for none, and the K of the
    // steps they keep. Each round's are named by the round (NameHistoriesByRound).
    std::optional<std::string> HistoryDir;
    std::int64_t HistoryEvery = 1;
    // Whether to take Done, and with HistoryDir only the runs whose complete
    // history is there, or, when HistoryEvery is 1, any run whose history is
    // (SweepWork::Resume): a resumed search's, in a folder that holds its histories.
    bool Reuse = false;
    // Called before each round's runs with the number it runs: those not reused.
    std::function<void(std::size_t runs)> Starting;
};

// One round of a search, once run.
struct FindRound {
    std::int64_t Number = 1;
    // The search's row its first row is.
    std::size_t FirstRow = 0;
    Design Rows;
    SweepPlan Plan;
    std::vector<RunStatistics> Results;
    // Its rows where the outcome held in some run.
    std::int64_t HitRows = 0;
    // The density of the best box on the rows so far; 0 for none.
    double BestDensity = 0;
};

// The search for where an outcome holds: rounds of rows (RoundProposal), each row
// run Runs times through the sweep's workers, then PRIM on the rows of every round
// with their weights. Round r's runs have clock starts T + Runs * i + replicate
// for the search's row i, so that no two runs of a search share one. The design's
// randomness is the seed alone: the same FindSpec gives the same rows, runs
// and boxes whatever the workers.
class FindSearch {
public:
    // Throws CliError, naming `option` for the outcome, for an outcome the summary
    // cannot say. A bound's metric is added to the summary's metrics.
    FindSearch(FindSpec spec, const std::string& option);

    // The runs of every round, at most Rounds, on `jobs` workers; a round that adds
    // no row where the outcome held is the last. `onRunDone` is called on a worker
    // thread after each run, `onRound` after each round. Once `stop` is set the
    // workers leave their runs and RunCancelled is thrown. The runs that `kept`
    // holds are taken from it: since each round's rows follow from the rounds
    // before and the seed, a search resumed so ends as one never interrupted.
    void Run(std::int64_t jobs, const std::atomic<bool>* stop,
             const std::function<void()>& onRunDone,
             const std::function<void(const FindRound&)>& onRound, const FindKept& kept = {});

    // The fingerprint of what defines the search (SweepManifest): its first round's
    // plan, so its settings, ranges, rows, runs, steps, clock start, metrics and
    // seed, and its outcome, rounds and boxes' settings.
    std::string Fingerprint(const std::string& version) const;
    // Its manifest in --csv-dir, with the K of the histories' steps.
    SweepManifest Manifest(const std::string& version, std::int64_t historyEvery) const;
    // The plan of its first round without its rows: what the manifest names of it.
    SweepPlan Outline() const;
    // Removes from `historyDir` every file named as a round's history is
    // ("round-R_row-I_..._rep-K.csv"): for a folder that no search of this version
    // held, so that a resume never takes what was there. Throws CliError naming --csv-dir.
    static void ClearHistories(const std::string& historyDir);
    // The runs a search may run at most: every row of every round, Runs times.
    std::size_t MostRuns() const;
    // The statistics of every run so far, by their number in the search.
    std::vector<RunStatistics> Results() const;

    const FindSpec& Spec() const { return Asked; }
    const RunOutcome& Outcome() const { return Sought; }
    const std::vector<FindRound>& Rounds() const { return Done; }
    const std::vector<PrimBox>& Boxes() const { return Found; }
    // Every row's values, as PRIM read them, and its share of hits and weight.
    const PrimRows& Rows() const { return All; }
    // Whether the outcome held in run `replicate` of the search's row `row`.
    bool Hit(std::size_t row, std::int64_t replicate) const;
    // The clock start of that run.
    std::int64_t ClockStart(std::size_t row, std::int64_t replicate) const;

    // --summary's text (RoundSummaryCsv) and --boxes's rows.
    std::string SummaryText() const;
    std::vector<BoxLimitRow> BoxRows() const;
    // The report's data; each replay adds `fixed` settings, `frame` and `seeding`.
    FindReportInput Report(std::string commandLine, std::string version,
                           const std::vector<std::pair<std::string, std::int32_t>>& fixed,
                           const std::optional<std::string>& frame) const;

private:
    void Analyse();
    std::vector<std::pair<double, double>> UnitCells(const PrimBox& box) const;

    FindSpec Asked;
    RunOutcome Sought;
    std::vector<FindRound> Done;
    std::vector<RoundProposal> Proposals;
    std::vector<std::vector<double>> Unit;
    std::vector<bool> Hits;
    PrimRows All;
    std::vector<PrimBox> Found;
};

} // namespace pelloria
