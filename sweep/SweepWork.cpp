// SPDX-License-Identifier: MIT
#include "sweep/SweepWork.h"

#include "base/CliError.h"
#include "files/StaleTemporaries.h"
#include "formats/HistoryReader.h"

#include <algorithm>

#include <filesystem>
#include <stdexcept>

namespace pelloria {

// Tracks which of the runs given to it already have statistics, so that an interrupted sweep
// repeats only the rest. Known runs parallel to Owned, with an empty entry for a run still to do.
// Resume fills entries from the journal and the histories, Remaining lists the gaps, Complete
// fills them with new results and Results returns the full list. Clear stands apart: it removes a
// plan's earlier histories for a fresh start.
SweepWork::SweepWork(const SweepPlan& plan, std::vector<std::size_t> runs)
    : Plan(plan), Owned(std::move(runs)), Known(Owned.size())
{
}

void SweepWork::Clear(const SweepPlan& plan, const std::string& historyDir,
                      std::string_view manifest)
{
    std::error_code failed;
    const bool alone =
        std::all_of(std::filesystem::directory_iterator(historyDir, failed),
                    std::filesystem::directory_iterator(),
                    [manifest](const auto& entry) { return entry.path().filename() == manifest; });
    // A folder that cannot be listed, is empty or holds just the manifest has no histories to
    // remove, which spares a removal attempt for each run.
    if (failed || alone) {
        return;
    }
    for (const SweepRun& run : plan.Runs()) {
        const std::filesystem::path path =
            std::filesystem::path(historyDir) / plan.HistoryFileName(run);
        // remove also returns false for a file that was not there, without setting an error, so
        // only a real error code stops the clearing.
        if (!std::filesystem::remove(path, failed) && failed &&
            failed != std::errc::no_such_file_or_directory) {
            throw CliError("--csv-dir: cannot remove the earlier history '" + path.string() +
                           "': " + failed.message());
        }
    }
}

void SweepWork::Resume(const std::map<std::size_t, RunStatistics>& journal,
                       const std::optional<std::string>& historyDir, std::int64_t every)
{
    if (historyDir) {
        // What a killed run left of these histories would otherwise stay for good.
        std::vector<std::string> names;
        names.reserve(Owned.size());
        for (const std::size_t run : Owned) {
            names.push_back(Plan.HistoryFileName(Plan.Runs()[run]));
        }
        RemoveStaleTemporaries(*historyDir, names);
    }
    for (std::size_t i = 0; i < Owned.size(); ++i) {
        const SweepRun& run = Plan.Runs()[Owned[i]];
        const auto journalled = journal.find(Owned[i]);
        // Without histories the journal's word is enough. With them, a run also needs its file.
        if (!historyDir) {
            if (journalled != journal.end()) {
                Known[i] = journalled->second;
            }
            continue;
        }
        const std::string path =
            (std::filesystem::path(*historyDir) / Plan.HistoryFileName(run)).string();
        if (journalled != journal.end()) {
            // A journalled run whose history does not hold up stays unknown and is run again, so
            // that its file is written anew.
            if (HistoryReader::Holds(path, run.Config, every)) {
                Known[i] = journalled->second;
            }
        } else if (every == 1) {
            Known[i] = HistoryReader::Read(path, run.Config);
        }
    }
}

std::vector<std::size_t> SweepWork::Remaining() const
{
    std::vector<std::size_t> remaining;
    for (std::size_t i = 0; i < Owned.size(); ++i) {
        if (!Known[i]) {
            remaining.push_back(Owned[i]);
        }
    }
    return remaining;
}

// Expects the results in the order Remaining gave the runs. If Owned is 3, 5, 8 and only 5 is
// known, Remaining is 3, 8 and the two results fill the first and third entries.
void SweepWork::Complete(const std::vector<RunStatistics>& results)
{
    std::size_t next = 0;
    for (std::optional<RunStatistics>& known : Known) {
        if (!known) {
            if (next == results.size()) {
                throw std::logic_error("SweepWork::Complete: fewer results than runs");
            }
            known = results[next++];
        }
    }
}

std::vector<RunStatistics> SweepWork::Results() const
{
    std::vector<RunStatistics> results;
    results.reserve(Known.size());
    for (const std::optional<RunStatistics>& known : Known) {
        // value() throws for a run still unknown, so Complete has to come first unless Resume
        // found them all.
        results.push_back(known.value());
    }
    return results;
}

} // namespace pelloria
