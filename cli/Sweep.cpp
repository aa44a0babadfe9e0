// SPDX-License-Identifier: MIT
#include "cli/Sweep.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "cli/OutputClash.h"
#include "cli/StatusStream.h"
#include "cli/SweepReport.h"
#include "files/ProgressBar.h"
#include "files/TemporaryFiles.h"
#include "formats/PartSummary.h"
#include "formats/SummaryCsv.h"
#include "formats/SweepJournal.h"
#include "modules/charts/SummaryPlot.h"
#include "sweep/SweepRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <system_error>

namespace pelloria {

// Returns the topmost directory that had to be made, or an empty string if the path was already
// there. The caller can thus undo exactly what was added. For a/b/c with only a present, the
// result is a/b.
std::string Sweep::MakeHistoryDir(const std::string& path)
{
    std::filesystem::path outermost;
    // Walks upwards until something exists. The second test stops at a root, which is its own
    // parent; a relative path ends when its parent is empty.
    for (std::filesystem::path folder(path); !folder.empty(); folder = folder.parent_path()) {
        std::error_code error;
        // The link itself is examined, not its target, so a dangling link counts as present and is
        // not mistaken for something made here.
        if (std::filesystem::exists(std::filesystem::symlink_status(folder, error)) ||
            folder == folder.parent_path()) {
            break;
        }
        outermost = folder;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        std::error_code ignored;
        // Making the path can fail halfway, so the part already made is removed. Nothing is
        // removed when the whole path existed before, or when the topmost name is not a real
        // directory.
        if (!outermost.empty() &&
            std::filesystem::is_directory(std::filesystem::symlink_status(outermost, ignored))) {
            std::filesystem::remove_all(outermost, ignored);
        }
        throw CliError("--csv-dir: cannot make the directory '" + path +
                       "': " + (error ? error.message() : std::string("not a directory")));
    }
    return outermost.string();
}

// Shard and Manifest are computed from Plan, so Plan has to be declared before them in the class:
// members are initialised in the order of declaration.
Sweep::Sweep(const CliOptions& options, const RunConfig& base, std::ostream& err)
    : Options(options), Err(&err), Base(base), Plan(options.Sweeps, *options.Runs, base),
      Shard(SelectShard()), Manifest(Plan, PELLORIA_VERSION, *options.CsvEvery),
      Summary("--summary", *options.SummaryPath)
{
}

// Takes a plan that is already built. Base is copied out of the argument before Plan moves from
// it, which again depends on the order of declaration.
Sweep::Sweep(const CliOptions& options, SweepPlan plan)
    : Options(options), Base(plan.Base()), Plan(std::move(plan)), Shard(SelectShard()),
      Manifest(Plan, PELLORIA_VERSION, *options.CsvEvery),
      Summary("--summary", *options.SummaryPath)
{
}

Sweep::~Sweep() = default;

// The order goes from checks to effects: clashes, workers and the journal are examined before any
// output opens. Only the runs that cannot be reused are then carried out, and Complete joins their
// results to the reused ones.
std::vector<RunStatistics> Sweep::Run(const StatusStream& status)
{
    CheckOutputs();
    // A system that would refuse the workers refuses them before anything is made.
    SweepRunner(Plan, Jobs()).Reserve(Shard ? Shard->Runs().size() : Plan.Runs().size());
    // Another sweep's journal is refused before anything is made or touched.
    const std::map<std::size_t, RunStatistics> journalled = ReadJournal();
    OpenOutputs();
    // Has to follow OpenOutputs, which makes the histories' directory that is claimed here.
    SweepWork work = ClaimWork(journalled);
    // Set only when there is something a later --resume can use. InterruptMessage relies on at
    // least one of the two being present.
    if (Options.CsvDir || Journal) {
        TemporaryFiles::EndInterruptsWith(
            InterruptMessage(Journal ? Options.JournalPath : std::nullopt, Options.CsvDir),
            EXIT_USAGE);
    }
    status.AnnounceClockStart(Base.ClockStart);
    work.Complete(RunAll(work.Remaining(), status));
    WriteOutputs(work);
    return work.Results();
}

// With both given, the middle reads "the runs finished in 'j' and their histories in 'd'"; with
// the directory alone, "the complete histories in 'd'".
std::string Sweep::InterruptMessage(const std::optional<std::string>& journal,
                                    const std::optional<std::string>& historyDir)
{
    std::string kept;
    if (journal) {
        kept = "the runs finished in '" + Printable(*journal) + "'";
    }
    if (historyDir) {
        kept += kept.empty() ? "the complete " : " and their ";
        kept += "histories in '" + Printable(*historyDir) + "'";
    }
    return PELLORIA_SIM_PROGRAM ": interrupted; the summary was not written, and " + kept +
           " are kept for --resume";
}

std::int64_t Sweep::Jobs() const
{
    return Options.Jobs.value_or(SweepRunner::DefaultJobs());
}

// No selection means that this invocation owns the whole sweep, and the other methods test for
// that.
std::optional<ShardSelection> Sweep::SelectShard() const
{
    if (!Options.Shard) {
        return std::nullopt;
    }
    const std::size_t runs = Plan.Runs().size();
    if (Options.Shard->FromSlurm) {
        // Under Slurm the shard's index and count are not on the command line, so the environment
        // lookup is handed over in their place.
        return ShardSelection::FromSlurm(std::getenv, runs);
    }
    return ShardSelection(Options.Shard->Index, Options.Shard->Count, runs);
}

void Sweep::CheckOutputs() const
{
    OutputClash::CheckCommand(Options);
    OutputClash::CheckSweep(OutputClash::Given(Options), Options.CsvDir, Plan);
}

void Sweep::OpenOutputs()
{
    // The histories' directory first: the summary may go inside it. One made here
    // counts as a temporary until every output is open, so that a failure, or Qt
    // failing to start for the chart, leaves no empty directory.
    const std::string made = Options.CsvDir ? MakeHistoryDir(*Options.CsvDir) : std::string();
    // Stays -1 when no directory was made here; that value then goes to Forget as it is.
    int madeTicket = -1;
    if (!made.empty()) {
        const TemporaryFiles::Hold hold;
        madeTicket = TemporaryFiles::Track(made, true);
    }
    try {
        Summary.Open();
        if (Options.SummaryPlotPath) {
            Chart = std::make_unique<SummaryPlot>(Options.Plots());
        }
        // A design's report is its analysis's.
        if (Options.ReportPath && Plan.DesignOf() == nullptr) {
            Report = std::make_unique<SweepReport>(Options);
            Report->Open();
        }
    } catch (...) {
        // Only a directory made by this call is removed. One that existed before may hold the
        // user's files.
        if (!made.empty()) {
            // Their temporary files may be inside it.
            Report.reset();
            Chart.reset();
            Summary.Discard();
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        }
        TemporaryFiles::Forget(madeTicket);
        throw;
    }
    // From here on the directory is no longer a temporary, so an interrupt leaves it and the
    // histories in it for --resume.
    TemporaryFiles::Forget(madeTicket);
}

std::map<std::size_t, RunStatistics> Sweep::ReadJournal()
{
    if (!Options.JournalPath) {
        return {};
    }
    // An unsharded sweep is journalled as shard 0 of 1. The object is made without --resume too,
    // because the new runs are recorded in it; only the reading depends on that option.
    Journal = std::make_unique<SweepJournal>(*Options.JournalPath, Plan, Manifest.Fingerprint(),
                                             Shard ? Shard->Index() : 0, Shard ? Shard->Count() : 1,
                                             PELLORIA_VERSION);
    return Options.Resume ? Journal->Read() : std::map<std::size_t, RunStatistics>();
}

// The runs this invocation owns, less those whose journal lines or histories a
// resumed sweep reuses.
SweepWork Sweep::ClaimWork(const std::map<std::size_t, RunStatistics>& journalled)
{
    // Without a histories' directory nothing is claimed and this is false. The callback passed
    // along is what clears old histories.
    const bool historiesReusable =
        Options.CsvDir && Manifest.Claim(*Options.CsvDir, Options.Resume, [this] {
            SweepWork::Clear(Plan, *Options.CsvDir, SweepManifest::FILE_NAME);
        });
    std::vector<std::size_t> owned;
    if (Shard) {
        owned = Shard->Runs();
    } else {
        owned.resize(Plan.Runs().size());
        // A whole sweep of 4 runs owns 0, 1, 2 and 3.
        std::iota(owned.begin(), owned.end(), std::size_t{0});
    }
    SweepWork work(Plan, std::move(owned));
    // When histories are wanted but those present cannot be reused, the journal's results are not
    // reused either. Those runs would otherwise be skipped and leave no history.
    if (Options.Resume && (historiesReusable || !Options.CsvDir)) {
        work.Resume(journalled, Options.CsvDir, *Options.CsvEvery);
    }
    if (Journal) {
        // Started only now, after the old lines have been read and the directory claimed, and
        // given those lines.
        Journal->Start(journalled);
    }
    return work;
}

// Carries out just the runs passed in. If a resumed sweep of 100 reuses 60, the bar counts to 40.
std::vector<RunStatistics> Sweep::RunAll(const std::vector<std::size_t>& runs,
                                         const StatusStream& status) const
{
    const std::int64_t jobs = Jobs();
    const std::unique_ptr<ProgressBar> bar =
        status.Bar(static_cast<std::int64_t>(runs.size()), ProgressBar::RUNS);
    std::function<void()> onRunDone;
    if (bar) {
        bar->Update(0);
        // The bare pointer holds because the bar lives until this method returns, after the runner
        // is done.
        onRunDone = [counter = bar.get()] { counter->Increment(); };
    }
    RunOutputs outputs{Options.CsvDir, *Options.CsvEvery, {}};
    if (Journal) {
        // Each run is recorded as it finishes, not at the end, so that an interrupted sweep keeps
        // what it has done.
        outputs.Finished = [journal = Journal.get()](std::size_t run,
                                                     const RunStatistics& statistics) {
            journal->Record(run, statistics);
        };
    }
    std::vector<RunStatistics> results = SweepRunner(Plan, jobs).Run(runs, outputs, onRunDone);
    if (bar) {
        bar->Finish();
    }
    return results;
}

// The results cover reused and new runs alike. A shard writes a part summary that carries the
// fingerprint and its selection, which a later merge checks; a whole sweep writes the plain
// summary.
void Sweep::WriteOutputs(const SweepWork& work)
{
    const std::vector<RunStatistics> results = work.Results();
    const std::string summary =
        Shard ? PartSummary::Text(Plan, Manifest.Fingerprint(), *Shard, results)
              : SummaryCsv::Text(Plan, results);
    Summary.Write(summary);
    if (Chart) {
        Chart->Write(Plan, results);
    }
    if (Report) {
        Report->Write(Plan, summary, *Err);
    }
    // The command's one set: every output is finished before any is put in place.
    std::vector<OutputTarget*> outputs{&Summary, Chart ? &Chart->Target() : nullptr,
                                       Report ? &Report->Target() : nullptr, Written,
                                       Journal ? &Journal->Final(work.Runs(), results) : nullptr};
    // Outputs derived from the summary need the whole sweep, so a shard makes none.
    if (Derived && !Shard) {
        for (OutputTarget* output : Derived(summary)) {
            outputs.push_back(output);
        }
    }
    // Comes last, once every writer above has succeeded, so an exception before it leaves no
    // output in place. Outputs that were not asked for are null in the list.
    OutputTarget::CommitLast(outputs);
}

} // namespace pelloria
