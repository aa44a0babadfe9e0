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

#include <iterator>
#include <memory>
#include <numeric>

namespace pelloria {

Finding::Finding(const CliOptions& options, const RunConfig& base) : Options(options), Base(base) {}

FindSpec Finding::SpecOf(const CliOptions& options, const RunConfig& base)
{
    FindSpec spec;
    spec.Outcome = *options.Find;
    spec.Vary = options.Vary;
    spec.Samples = *options.Samples;
    spec.Rounds = *options.Rounds;
    spec.Runs = *options.Runs;
    spec.Seed = static_cast<std::uint64_t>(options.DesignSeed.value_or(base.ClockStart));
    spec.Prim = {options.PeelAlpha, options.MinMass, *options.BoxesMax};
    spec.Base = base;
    return spec;
}

void Finding::Run(const StatusStream& status)
{
    OutputClash::CheckCommand(Options);
    FindSearch search(SpecOf(Options, Base), "--find");
    // Another search's journal is refused before anything is made or touched.
    std::unique_ptr<SweepJournal> journal;
    FindKept kept;
    if (Options.JournalPath) {
        journal = std::make_unique<SweepJournal>(
            *Options.JournalPath, search.Spec().Base, search.MostRuns(),
            search.Fingerprint(PELLORIA_VERSION), PELLORIA_VERSION);
        if (Options.Resume) {
            kept.Done = journal->Read();
        }
        kept.Finished = [&journal](std::size_t run, const RunStatistics& statistics) {
            journal->Record(run, statistics);
        };
    }
    OutputFile summary("--summary", *Options.SummaryPath);
    std::unique_ptr<OutputFile> boxes;
    std::unique_ptr<OutputFile> report;
    summary.Open();
    if (Options.BoxesPath) {
        boxes = std::make_unique<OutputFile>("--boxes", *Options.BoxesPath);
        boxes->Open();
    }
    if (Options.ReportPath) {
        report = std::make_unique<OutputFile>("--report", *Options.ReportPath);
        report->Open();
    }
    if (journal) {
        journal->Start(kept.Done);
        TemporaryFiles::EndInterruptsWith(
            Sweep::InterruptMessage(Options.JournalPath, std::nullopt), EXIT_USAGE);
    }
    status.AnnounceClockStart(Base.ClockStart);
    const std::int64_t jobs = Options.Jobs.value_or(SweepRunner::DefaultJobs());
    std::unique_ptr<ProgressBar> bar;
    // Each round's bar counts the runs it runs: those its journal lacks.
    const auto roundRuns = static_cast<std::size_t>(*Options.Samples * *Options.Runs);
    const auto startRound = [&](std::int64_t number) {
        const std::size_t first = static_cast<std::size_t>(number - 1) * roundRuns;
        const auto journalled =
            std::distance(kept.Done.lower_bound(first), kept.Done.lower_bound(first + roundRuns));
        bar = status.Bar(static_cast<std::int64_t>(roundRuns) - journalled, ProgressBar::RUNS);
        if (bar) {
            bar->Update(0);
        }
    };
    startRound(1);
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
            if (!status.ProgressShown()) {
                return;
            }
            status.Note("round " + std::to_string(round.Number) + " of " +
                        std::to_string(*Options.Rounds) + ": " +
                        std::to_string(round.Rows.Values.size()) + " rows, " +
                        std::to_string(round.HitRows) + " with the outcome, best box's density " +
                        NumberText::Significant(round.BestDensity, 3));
            if (round.Number < *Options.Rounds && round.HitRows > 0) {
                startRound(round.Number + 1);
            }
        },
        kept);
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
    std::vector<std::size_t> runs(search.Results().size());
    std::iota(runs.begin(), runs.end(), std::size_t{0});
    OutputTarget::CommitLast({&summary, boxes.get(), report.get(),
                              journal ? &journal->Final(runs, search.Results()) : nullptr});
}

} // namespace pelloria
