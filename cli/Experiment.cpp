// SPDX-License-Identifier: MIT
#include "cli/Experiment.h"

#include "Version.h"
#include "base/CliError.h"
#include "cli/DesignAnalysis.h"
#include "cli/OutputClash.h"
#include "cli/StatusStream.h"
#include "cli/Sweep.h"
#include "design/DesignBuilder.h"
#include "design/ShardSelection.h"
#include "design/SweepPlan.h"
#include "files/OutputFile.h"
#include "formats/DesignCsv.h"
#include "formats/DesignFile.h"
#include "formats/SummaryCsv.h"
#include "formats/SweepManifest.h"
#include "options/SettingsGivenOnce.h"
#include "run/RunStart.h"
#include "sweep/PartMerger.h"

#include <memory>

namespace pelloria {

Experiment::Experiment(const CliOptions& options, const RunConfig& base, std::ostream& err)
    : Options(options), Base(base), Err(err)
{
}

// Run and Merge both get their design here, so a merge defines the same rows as the shards did
// when it is given the same options and clock start.
Design Experiment::DesignOf(const CliOptions& options, const RunConfig& base)
{
    if (*options.Design == DesignMethod::File) {
        Design design = DesignFile::Read(*options.DesignFile, *options.Runs);
        // Its rows are given; the seed and the resamples are the bootstrap's.
        const DesignSpec given = options.DesignOf(base.ClockStart);
        design.Spec.Seed = given.Seed;
        design.Spec.Bootstrap = given.Bootstrap;
        // A file's settings are known only once it is read, so its columns get here the two checks
        // that --vary gets while the options are checked: not also given by --set, and not ignored
        // by the chosen seeding.
        for (const VariedSetting& varied : design.Spec.Vary) {
            SettingsGivenOnce::Refuse(SettingsGivenOnce::Row(varied.Name), options.Settings, [&] {
                return "--design: '" + *options.DesignFile + "' has the column '" + varied.Name +
                       "', also given by --set";
            });
            RunStart::RefuseIgnored(SettingsGivenOnce::Row(varied.Name), options.Seeding,
                                    "--design: '" + *options.DesignFile + "' has the column '" +
                                        varied.Name + "'",
                                    ArgumentSpelling());
        }
        return design;
    }
    return DesignBuilder::Build(options.DesignOf(base.ClockStart));
}

// Builds the design and plan again without running anything, joins the parts into one summary and
// analyses that text.
void Experiment::Merge(const CliOptions& options, const RunConfig& base, std::ostream& err)
{
    OutputClash::CheckCommand(options);
    const Design design = DesignOf(options, base);
    const SweepPlan plan(design, *options.Runs, base);
    const SweepManifest manifest(plan, PELLORIA_VERSION);
    // The parts' fingerprints are compared before any output is opened, so parts of another design
    // are refused while the output paths are still untouched.
    PartMerger::CheckFingerprints(options.MergeParts, manifest.Fingerprint(), "design");
    DesignAnalysis analysis(options, base, err);
    analysis.Open();
    OutputFile summary("--summary", *options.SummaryPath);
    summary.Open();
    const std::string merged = PartMerger::Merge(options.MergeParts, &plan);
    summary.Write(merged);
    // The analysis can still throw here. Nothing has been committed yet, so a summary is not put
    // in place without its indices and report.
    analysis.Write(plan, merged);
    std::vector<OutputTarget*> all{&summary};
    for (OutputTarget* output : analysis.Targets()) {
        all.push_back(output);
    }
    OutputTarget::CommitLast(all);
}

// Settles the design and opens the analysis's outputs before the sweep is built, so errors in
// either come before the first run.
void Experiment::Run(const StatusStream& status)
{
    OutputClash::CheckCommand(Options);
    Design design = DesignOf(Options, Base);
    // The whole design's runs are counted, rows times --runs: 64 rows with --runs 3 give 192. A
    // count that comes from Slurm is not checked here.
    if (Options.Shard && !Options.Shard->FromSlurm) {
        ShardSelection::CheckCount(Options.Shard->Count,
                                   static_cast<std::int64_t>(design.Values.size()) * *Options.Runs,
                                   "the design's");
    }
    // Written before any run, put in place only with the summary: an output of
    // this command like the others.
    std::unique_ptr<OutputFile> designOut;
    if (Options.DesignOutPath) {
        designOut = std::make_unique<OutputFile>("--design-out", *Options.DesignOutPath);
        designOut->Open();
        designOut->Write(DesignCsv::Text(design));
    }
    // Without a summary this is a dry run: the design file is the whole result, and no sweep is
    // built.
    if (!Options.SummaryPath) {
        OutputTarget::CommitLast({designOut.get()});
        status.AnnounceClockStart(Base.ClockStart);
        return;
    }
    DesignAnalysis analysis(Options, Base, Err);
    analysis.Open();
    Sweep runs(Options, SweepPlan(design, *Options.Runs, Base));
    // The pointer is null when --design-out was not given.
    runs.AlsoCommit(designOut.get());
    // The sweep hands its summary text to this callback and gets back the further outputs to
    // commit. The callback refers to two locals, so it must not be called after this method
    // returns.
    runs.AlsoWrite([&analysis, &runs](const std::string& summary) {
        analysis.Write(runs.Runs(), summary);
        return analysis.Targets();
    });
    runs.Run(status);
}

} // namespace pelloria
