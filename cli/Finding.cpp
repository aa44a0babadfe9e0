// SPDX-License-Identifier: MIT
#include "cli/Finding.h"

#include "Version.h"
#include "analysis/FindReport.h"
#include "analysis/ShellCommandLine.h"
#include "base/CliError.h"
#include "base/NumberText.h"
#include "cli/OutputClash.h"
#include "cli/StatusStream.h"
#include "cli/Sweep.h"
#include "files/OutputFile.h"
#include "files/ProgressBar.h"
#include "files/TemporaryFiles.h"
#include "formats/BoxesCsv.h"
#include "formats/SweepJournal.h"
#include "options/OptionTable.h"
#include "sweep/FindSearch.h"
#include "sweep/SweepRunner.h"

#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <system_error>

namespace pelloria {

// The options are kept by reference and must outlive this object; the run's configuration is
// copied.
Finding::Finding(const CliOptions& options, const RunConfig& base) : Options(options), Base(base) {}

// Takes for granted that the options have been checked: --find, --samples, --rounds, --runs and
// the box limit are dereferenced without a test.
FindSpec Finding::SpecOf(const CliOptions& options, const RunConfig& base)
{
    FindSpec spec;
    spec.Outcome = *options.Find;
    spec.Vary = options.Vary;
    spec.Samples = *options.Samples;
    spec.Rounds = *options.Rounds;
    spec.Runs = *options.Runs;
    // Without --design-seed the clock start is the seed, so a search can be repeated or resumed
    // only with the same clock start.
    spec.Seed = static_cast<std::uint64_t>(options.DesignSeed.value_or(base.ClockStart));
    spec.Prim = {options.PeelAlpha, options.MinMass, *options.BoxesMax};
    spec.Base = base;
    return spec;
}

// Works in a fixed order: check for clashes, open the journal, make the histories' directory, open
// the outputs, claim the directory, search, write, commit. Whatever can be refused is refused
// before the first run.
void Finding::Run(const StatusStream& status)
{
    OutputClash::CheckCommand(Options);
    FindSearch search(SpecOf(Options, Base), "--find");
    OutputClash::CheckSweep(OutputClash::Given(Options), Options.CsvDir, search.Outline());
    // Another search's journal is refused before anything is made or touched.
    std::unique_ptr<SweepJournal> journal;
    FindKept kept;
    if (Options.JournalPath) {
        journal = std::make_unique<SweepJournal>(
            *Options.JournalPath, search.Spec().Base, search.MostRuns(),
            search.Fingerprint(PELLORIA_VERSION), PELLORIA_VERSION);
        if (Options.Resume) {
            // What is read here is only a candidate; the search uses it if kept.Reuse is set
            // further down.
            kept.Done = journal->Read();
        }
        // The callback refers to the local journal pointer, so `kept` must not be used beyond this
        // method.
        kept.Finished = [&journal](std::size_t run, const RunStatistics& statistics) {
            journal->Record(run, statistics);
        };
    }
    // The histories' directory first: an output may go inside it. One made here
    // counts as a temporary until every output is open, as a sweep's.
    const std::string made = Options.CsvDir ? Sweep::MakeHistoryDir(*Options.CsvDir) : "";
    int madeTicket = -1;
    // An empty name means that no directory was made here, so there is none to track or to remove
    // on failure.
    if (!made.empty()) {
        const TemporaryFiles::Hold hold;
        madeTicket = TemporaryFiles::Track(made, true);
    }
    OutputFile summary("--summary", *Options.SummaryPath);
    std::unique_ptr<OutputFile> boxes;
    std::unique_ptr<OutputFile> report;
    try {
        summary.Open();
        if (Options.BoxesPath) {
            boxes = std::make_unique<OutputFile>("--boxes", *Options.BoxesPath);
            boxes->Open();
        }
        if (Options.ReportPath) {
            report = std::make_unique<OutputFile>("--report", *Options.ReportPath);
            report->Open();
        }
    } catch (...) {
        // The outputs are dropped first because their temporaries may lie inside the directory.
        // Only a directory made by this call is removed, and an error while removing it is ignored
        // so that the original one reaches the caller.
        if (!made.empty()) {
            report.reset();
            boxes.reset();
            summary.Discard();
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        }
        TemporaryFiles::Forget(madeTicket);
        throw;
    }
    // From here on an interrupt leaves the directory in place, since its histories are what a
    // later --resume builds on.
    TemporaryFiles::Forget(madeTicket);
    bool claimed = false;
    if (Options.CsvDir) {
        claimed = search.Manifest(PELLORIA_VERSION, *Options.CsvEvery)
                      .Claim(*Options.CsvDir, Options.Resume,
                             [this] { FindSearch::ClearHistories(*Options.CsvDir); });
        kept.HistoryDir = Options.CsvDir;
        kept.HistoryEvery = *Options.CsvEvery;
    }
    // With --csv-dir, earlier results count only if the claim returned true; without it, --resume
    // is enough. So --resume with a false claim runs everything again, even when the journal held
    // results.
    kept.Reuse = Options.Resume && (claimed || !Options.CsvDir);
    if (journal) {
        // The journal starts from the same runs that the search will reuse, or from none, so the
        // two cannot disagree about what is done.
        journal->Start(kept.Reuse ? kept.Done : std::map<std::size_t, RunStatistics>());
    }
    // Only a journal or histories leave something to resume from, so only then does an interrupt
    // end with the sweep's message.
    if (journal || Options.CsvDir) {
        TemporaryFiles::EndInterruptsWith(
            Sweep::InterruptMessage(Options.JournalPath, Options.CsvDir), EXIT_USAGE);
    }
    status.AnnounceClockStart(Base.ClockStart);
    const std::int64_t jobs = Options.Jobs.value_or(SweepRunner::DefaultJobs());
    std::unique_ptr<ProgressBar> bar;
    // Each round's bar counts the runs it runs: those not reused.
    kept.Starting = [&](std::size_t runs) {
        // Each round replaces the bar of the one before. The result may be null, so every use of
        // the bar tests it.
        bar = status.Bar(static_cast<std::int64_t>(runs), ProgressBar::RUNS);
        if (bar) {
            bar->Update(0);
        }
    };
    // The first callback counts a finished run on the current bar; the second closes that bar
    // after the round, so the round's line comes after it.
    search.Run(
        jobs, nullptr,
        [&bar] {
            if (bar) {
                bar->Increment();
            }
        },
        [&](const FindRound& round) {
            if (bar) {
                bar->Finish();
            }
            // Without shown progress a round leaves no line on standard error.
            if (!status.ProgressShown()) {
                return;
            }
            status.Note("round " + std::to_string(round.Number) + " of " +
                        std::to_string(*Options.Rounds) + ": " +
                        std::to_string(round.Rows.Values.size()) + " rows, " +
                        std::to_string(round.HitRows) + " with the outcome, best box's density " +
                        NumberText::Significant(round.BestDensity, 3));
        },
        kept);
    // The files are written once all rounds have run and stay uncommitted until the last
    // statement, so a failure in between puts none of them in place.
    summary.Write(search.SummaryText());
    if (boxes) {
        boxes->Write(BoxesCsv::Text(search.BoxRows()));
    }
    if (report) {
        std::vector<std::pair<std::string, std::int32_t>> fixed;
        for (const SettingValue& set : Options.Settings) {
            fixed.emplace_back(std::string(set.Setting->Name), set.Value);
        }
        std::optional<std::string> frame;
        if (Options.FrameSize) {
            frame = std::string(OptionTable::FrameWord(*Options.FrameSize));
        }
        report->Write(FindReport::Html(search.Report(ShellCommandLine::Text(Options.Arguments),
                                                     PELLORIA_VERSION, fixed, frame)));
    }
    // Numbers the results from 0 for the journal's final form: three results give 0, 1, 2.
    std::vector<std::size_t> runs(search.Results().size());
    std::iota(runs.begin(), runs.end(), std::size_t{0});
    // Outputs that were not asked for are passed as null. All go in one call so that they are put
    // in place together, the journal with them.
    OutputTarget::CommitLast({&summary, boxes.get(), report.get(),
                              journal ? &journal->Final(runs, search.Results()) : nullptr});
}

} // namespace pelloria
