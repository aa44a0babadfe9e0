// SPDX-License-Identifier: MIT
#include "cli/SimApp.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "cli/Calibrate.h"
#include "cli/Experiment.h"
#include "cli/Finding.h"
#include "cli/OptionParser.h"
#include "cli/OutputClash.h"
#include "cli/SingleRun.h"
#include "cli/StatusStream.h"
#include "cli/Sweep.h"
#include "cli/SweepReport.h"
#include "design/SweepPlan.h"
#include "files/OutputFile.h"
#include "formats/SweepManifest.h"
#include "options/ExitStatus.h"
#include "sweep/PartMerger.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

namespace pelloria {

// Turns every outcome into an exit status. A CliError, meaning bad input or an output that cannot
// be written, gives the usage status. Running out of memory and other standard exceptions give the
// failure status, and a normal return from Perform gives 0.
int SimApp::Run(const std::vector<std::string>& args)
{
    // Declared outside the try so that the out-of-memory handler can see it. It is still empty if
    // parsing itself ran out of memory, and OutOfMemory then receives null.
    std::optional<CliOptions> options;
    try {
        options = OptionParser::Parse(args);
        Perform(*options);
        return 0;
    } catch (const CliError& error) {
        // This handler has to stand before the one for std::exception. A CliError is one too, and
        // the general handler would give it the failure status.
        return Fail(error, EXIT_USAGE);
    } catch (const std::bad_alloc&) {
        // Every worker's failure is rethrown here, so this is the one place to say it.
        Err << PELLORIA_SIM_PROGRAM ": " << OutOfMemory(options ? &*options : nullptr) << "\n"
            << std::flush;
        return EXIT_FAILED;
    } catch (const std::exception& error) {
        return Fail(error, EXIT_FAILED);
    }
}

// The first matching branch wins, so the order of the tests is part of the behaviour. A merge of a
// design is tested before a plain merge, and both before the branches that would run the design or
// the sweep.
void SimApp::Perform(const CliOptions& options)
{
    if (options.Help || options.Version) {
        Answer(options);
    } else if (options.CalibratePath) {
        Calibrate(options, BaseConfig(options)).Run(StatusStream(Err, options, ErrIsTerminal));
    } else if (options.Merge && options.Design) {
        Experiment::Merge(options, BaseConfig(options), Err);
    } else if (options.Merge) {
        Merge(options);
    } else if (options.Find) {
        Finding(options, BaseConfig(options)).Run(StatusStream(Err, options, ErrIsTerminal));
    } else if (options.Design) {
        Experiment(options, BaseConfig(options), Err)
            .Run(StatusStream(Err, options, ErrIsTerminal));
    } else if (options.Sweeps.empty()) {
        // A sweep is recognised only by its --sweep options, so a command that matched nothing
        // above and has none is a single run.
        RunSingle(options, BaseConfig(options));
    } else {
        Sweep(options, BaseConfig(options), Err).Run(StatusStream(Err, options, ErrIsTerminal));
    }
}

void SimApp::Answer(const CliOptions& options)
{
    // Help wins when both options are given, because both conditions test Help alone.
    OutputFile answer(options.Help ? "--help" : "--version", "-", &Out);
    answer.Write(options.Help ? OptionParser::Usage()
                              : PELLORIA_SIM_PROGRAM " " PELLORIA_VERSION "\n");
    answer.Commit();
}

// Anything that can be refused cheaply is refused first: clashing outputs, then parts that belong
// to another sweep, then paths that cannot be opened. Only then are the parts merged.
void SimApp::Merge(const CliOptions& options)
{
    OutputClash::CheckCommand(options);
    // The sweep's options, given again for a report, name its runs; the parts must
    // be theirs.
    std::optional<SweepPlan> plan;
    // Without --sweep options the plan stays empty, PartMerger::Merge gets null, and the parts are
    // not compared with a sweep given on the command line.
    if (!options.Sweeps.empty()) {
        plan.emplace(options.Sweeps, *options.Runs, BaseConfig(options));
        PartMerger::CheckFingerprints(
            options.MergeParts, SweepManifest(*plan, PELLORIA_VERSION).Fingerprint(), "sweep");
    }
    std::unique_ptr<SweepReport> report;
    if (options.ReportPath) {
        report = std::make_unique<SweepReport>(options);
        report->Open();
    }
    OutputFile summary("--summary", *options.SummaryPath);
    summary.Open();
    // The merged text is kept because it serves twice, as the summary and as the input of the
    // report.
    const std::string merged = PartMerger::Merge(options.MergeParts, plan ? &*plan : nullptr);
    summary.Write(merged);
    if (report) {
        // The plan is dereferenced here, so a report relies on the --sweep options having been
        // given with it.
        report->Write(*plan, merged, Err);
    }
    // Both outputs are committed in one call, after both have been written. A report that was not
    // asked for is passed as null.
    OutputTarget::CommitLast({&summary, report ? &report->Target() : nullptr});
}

RunConfig SimApp::BaseConfig(const CliOptions& options)
{
    RunConfig config = RunConfig::FromOptions(options);
    // Assigned after FromOptions, so this value replaces whatever the conversion left in Metrics.
    config.Metrics = options.Metrics;
    return config;
}

void SimApp::RunSingle(const CliOptions& options, const RunConfig& config)
{
    const StatusStream status(Err, options, ErrIsTerminal);
    SingleRun run(options, config, Out);
    run.Open();
    // Comes after Open, so a command with a bad path prints no clock start, and before Run, so the
    // value is already on the screen if the run ends early.
    status.AnnounceClockStart(config.ClockStart);
    run.Run(status);
    run.Commit();
}

// The first match decides which option is named. With 12 parts to merge the line reads "--merge:
// out of memory merging 12 parts; give it more memory".
std::string SimApp::OutOfMemory(const CliOptions* options)
{
    const std::string more = "; give it more memory";
    if (options == nullptr) {
        return "out of memory reading the command line";
    }
    // Tested before the design and the sweep, because a merge may carry those options as well.
    if (!options->MergeParts.empty()) {
        return "--merge: out of memory merging " + std::to_string(options->MergeParts.size()) +
               " parts" + more;
    }
    if (options->Design && options->DesignFile) {
        return "--design: out of memory for the design '" + Printable(*options->DesignFile) + "'" +
               more + " or fewer rows";
    }
    // Reached only for a design without a file. An option that was not given is reported as 0
    // instead of reading an empty optional.
    if (options->Design) {
        // The analysis holds every resample of every index.
        return "--design: out of memory for --samples " +
               std::to_string(options->Samples.value_or(0)) + " with --bootstrap " +
               std::to_string(options->Bootstrap.value_or(0)) + more +
               ", fewer samples or fewer resamples";
    }
    if (!options->Sweeps.empty()) {
        return "--sweep: out of memory for the sweep's runs" + more + " or fewer runs";
    }
    return "out of memory for the run" + more;
}

// Hands the status back unchanged, so that a handler can report and return in one statement.
int SimApp::Fail(const std::exception& error, int status)
{
    Err << PELLORIA_SIM_PROGRAM ": " << Printable(error.what()) << "\n" << std::flush;
    return status;
}

} // namespace pelloria
