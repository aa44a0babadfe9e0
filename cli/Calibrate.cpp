// SPDX-License-Identifier: MIT
#include "cli/Calibrate.h"

#include "Version.h"
#include "analysis/RejectionAbc.h"
#include "analysis/ShellCommandLine.h"
#include "base/NumberText.h"
#include "cli/OutputClash.h"
#include "cli/StatusStream.h"
#include "files/OutputFile.h"
#include "formats/CsvTable.h"
#include "formats/ObservationFile.h"
#include "formats/PosteriorCsv.h"
#include "formats/SummaryMetrics.h"
#include "sweep/Calibration.h"
#include "sweep/SweepRunner.h"

#include <cmath>
#include <memory>

namespace pelloria {

namespace {

// Carries out a calibration in one of two ways: rejection over the rows of an existing summary
// when --accept is given, otherwise generations of new simulation runs. Both paths read the
// observation first, open the requested outputs, compute, write the texts and then commit the
// files in a single call. An output that was not asked for stays a null pointer from opening to
// commit, so writes are guarded by a test. Progress goes through callbacks that share one bar,
// replaced for each batch.
const std::string OPTION = "--calibrate";

std::string Number(double value)
{
    return std::isinf(value) ? "infinite" : NumberText::Significant(value, 4);
}

// Returns null when the option was not given. Callers must test the result before writing, but
// pass it on to CommitLast either way.
std::unique_ptr<OutputFile> Opened(const char* option, const std::optional<std::string>& path)
{
    if (!path) {
        return nullptr;
    }
    auto output = std::make_unique<OutputFile>(option, *path);
    output->Open();
    return output;
}

} // namespace

Calibrate::Calibrate(const CliOptions& options, const RunConfig& base)
    : Options(options), Base(base)
{
    // Base is this object's own copy, so putting the targets in place of its metrics leaves the
    // caller's configuration alone. Options is only a reference and must outlive this object.
    Base.Metrics = options.Targets;
}

// Starts no simulation: the particles come from the summary's rows. CalibratePath and
// AcceptFromPath are dereferenced unchecked, so both must be set whenever Accept is.
void Calibrate::Reject()
{
    const Observation observed =
        ObservationFile::Read(*Options.CalibratePath, Base, Options.Targets, OPTION);
    const std::unique_ptr<OutputFile> posterior = Opened("--posterior", Options.PosteriorPath);
    const Posterior kept = RejectionAbc::Of(
        CsvTable::Read(*Options.AcceptFromPath, "--from-summary"), Options.Targets, observed.Values,
        *Options.Accept, "--from-summary: '" + *Options.AcceptFromPath + "'", "--target");
    if (posterior) {
        posterior->Write(PosteriorCsv::Text(kept.Settings, Options.Targets, kept.Particles));
    }
    OutputTarget::CommitLast({posterior.get()});
}

void Calibrate::Run(const StatusStream& status)
{
    // Comes before either path, so clashing outputs are refused before a file is read or opened.
    OutputClash::CheckCommand(Options);
    if (Options.Accept) {
        Reject();
        return;
    }
    // Particles, Generations and Runs are dereferenced from here on, so they must be set for this
    // path; rejection has returned already and does without them.
    CalibrationSpec spec;
    spec.Vary = Options.Vary;
    spec.Targets = Options.Targets;
    spec.Particles = *Options.Particles;
    spec.Generations = *Options.Generations;
    spec.MinAcceptance = Options.MinAcceptance;
    spec.Replicates = *Options.Runs;
    // Without --design-seed the clock start is the seed, so repeating a clock start repeats the
    // seed too.
    spec.Seed = static_cast<std::uint64_t>(Options.DesignSeed.value_or(Base.ClockStart));
    spec.Jobs = Options.Jobs.value_or(SweepRunner::DefaultJobs());
    const Calibration calibration(spec, Base);
    const Observation observed =
        ObservationFile::Read(*Options.CalibratePath, calibration.Base(), Options.Targets, OPTION);
    // Every output is made before any run, and put in place only when all are whole.
    const std::unique_ptr<OutputFile> posterior = Opened("--posterior", Options.PosteriorPath);
    const std::unique_ptr<OutputFile> generations =
        Opened("--generations-out", Options.GenerationsOutPath);
    const std::unique_ptr<OutputFile> report = Opened("--report", Options.ReportPath);
    status.AnnounceClockStart(Base.ClockStart);

    // The callbacks below capture this pointer by reference, so it has to outlive the call to
    // calibration.Run.
    std::unique_ptr<ProgressBar> bar;
    const bool notes = status.ShowsProgressLines();
    AbcProgress progress;
    progress.BatchStarts = [&](std::int64_t generation, double tolerance, std::int64_t runs) {
        if (notes) {
            // An infinite tolerance is left out: generation 1 with 500 runs then reads "generation
            // 1: 500 runs".
            status.Note(
                "generation " + std::to_string(generation) +
                (std::isinf(tolerance) ? std::string() : ", tolerance " + Number(tolerance)) +
                ": " + std::to_string(runs) + " runs");
        }
        // The bar can be null, which is why each callback tests it before use.
        bar = status.Bar(runs, ProgressBar::RUNS);
        if (bar) {
            bar->Update(0);
        }
    };
    progress.RunDone = [&bar] {
        if (bar) {
            bar->Increment();
        }
    };
    progress.BatchEnds = [&bar] {
        if (bar) {
            bar->Finish();
        }
        bar.reset();
    };
    progress.GenerationEnds = [&](const GenerationRecord& g) {
        if (notes) {
            // Acceptance is held as a fraction and shown as a percentage, so 0.25 appears as 25 %.
            status.Note("generation " + std::to_string(g.Generation) + ": tolerance " +
                        Number(g.Tolerance) + ", acceptance " + Number(100 * g.Acceptance) +
                        " %, effective sample size " + Number(g.EffectiveSize) + ", seed's floor " +
                        Number(g.SeedFloor) + ", " + std::to_string(g.Runs) + " runs so far");
        }
    };
    const AbcResult result = calibration.Run(observed.Values, nullptr, progress);
    if (notes) {
        status.Note(Calibration::StopSentence(result));
    }
    if (posterior) {
        posterior->Write(calibration.PosteriorText(result));
    }
    if (generations) {
        generations->Write(Calibration::GenerationsText(result));
    }
    if (report) {
        report->Write(calibration.ReportHtml(result, observed, *Options.CalibratePath,
                                             ShellCommandLine::Text(Options.Arguments),
                                             PELLORIA_VERSION, nullptr));
    }
    OutputTarget::CommitLast({posterior.get(), generations.get(), report.get()});
}

} // namespace pelloria
