// SPDX-License-Identifier: MIT
#include "cli/OptionCombination.h"

#include "analysis/IndicesSupported.h"
#include "analysis/PrimBoxes.h"
#include "analysis/RunOutcome.h"
#include "base/CliError.h"
#include "base/Joined.h"
#include "design/DesignRules.h"
#include "design/ShardSelection.h"
#include "options/ArgumentSpelling.h"
#include "options/SettingsGivenOnce.h"
#include "run/RunStart.h"

namespace pelloria {

namespace {

// The design's rules name the arguments as this command line does.
const ArgumentSpelling CommandLine;

} // namespace

// Decides which form of command was given and checks it by that form's rules. The first match
// wins, in the order calibration, merge, search, design, then sweep or single run, so each branch
// can rely on the earlier ones not applying. The first broken rule throws CliError and ends the
// check.
void OptionCombination::Check() const
{
    CheckSeeding();
    // Calibration comes first so that CheckCalibrate can itself refuse --merge, --design, --sweep
    // and --find with a message that fits.
    if (Options.CalibratePath) {
        CheckCalibrate();
        Forms.RefuseOutside(FORM_CALIBRATE);
        return;
    }
    // Must come before the branches for designs and sweeps: merging a design's parts takes
    // --design as well, and would otherwise be checked as a design about to run.
    if (Options.Merge) {
        CheckMerge();
        return;
    }
    if (Options.GraphScale && !Options.PngPath && !Options.VideoPath && !Options.FramesDir) {
        throw CliError("--graph-scale needs --png FILE, --video FILE or --frames DIR");
    }
    if (Options.Find) {
        if (!Options.Sweeps.empty()) {
            throw CliError("--find and --sweep cannot be used together; a search is not a grid");
        }
        if (Options.Design) {
            throw CliError("--find and --design cannot be used together; a search draws its "
                           "own rows");
        }
        // Here options of other forms are refused first, so a stray option is reported before a
        // missing one.
        Forms.RefuseOutside(FORM_FIND);
        CheckFind();
        return;
    }
    if (Options.Design) {
        if (!Options.Sweeps.empty()) {
            throw CliError("--design and --sweep cannot be used together; a design is not a grid");
        }
        // The design's own checks go before the general refusal, so that --summary-plot, for
        // example, gets the message that points to --report.
        CheckDesign();
        Forms.RefuseOutside(FORM_DESIGN);
        return;
    }
    // A single --sweep makes the command a sweep; without one it is a single run.
    const OptionForm form = Options.Sweeps.empty() ? FORM_RUN : FORM_SWEEP;
    Forms.RefuseNeeding(form);
    if (form == FORM_SWEEP) {
        CheckSweep();
    } else {
        CheckSingleRun();
    }
    Forms.RefuseOutside(form);
}

// Goes through the three options that name a setting and refuses one that the chosen seeding would
// ignore. The columns of a design file are not known yet; Experiment::DesignOf checks them once
// the file is read.
void OptionCombination::CheckSeeding() const
{
    for (const SettingValue& set : Options.Settings) {
        RunStart::RefuseIgnored(*set.Setting, Options.Seeding,
                                "--set " + std::string(set.Setting->Name), CommandLine);
    }
    for (const SweepAxis& axis : Options.Sweeps) {
        RunStart::RefuseIgnored(*axis.Setting, Options.Seeding,
                                "--sweep " + std::string(axis.Setting->Name), CommandLine);
    }
    for (const VariedSetting& varied : Options.Vary) {
        RunStart::RefuseIgnored(SettingsGivenOnce::Row(varied.Name), Options.Seeding,
                                "--vary " + varied.Name, CommandLine);
    }
}

void OptionCombination::CheckSingleRun() const
{
    CheckPlotSize();
    // Other code reads *Options.CsvEvery without a test, so a value there does not show that the
    // option was typed. Given tells that.
    if (Given("--csv-every") && !Options.CsvPath) {
        throw CliError("--csv-every needs --csv FILE");
    }
    if (Given("--video-every") && !Options.VideoPath && !Options.FramesDir) {
        throw CliError("--video-every needs --video FILE or --frames DIR");
    }
    if (Options.VideoFps && !Options.VideoPath) {
        throw CliError("--video-fps needs --video FILE");
    }
}

void OptionCombination::CheckSweep() const
{
    if (!Options.SummaryPath) {
        throw CliError("--sweep needs --summary FILE");
    }
    // A setting both fixed and swept would have two values for the same run.
    for (const SweepAxis& axis : Options.Sweeps) {
        SettingsGivenOnce::Refuse(*axis.Setting, Options.Settings, [&] {
            return "--sweep " + std::string(axis.Setting->Name) + ": also given by --set";
        });
    }
    std::int64_t runs = *Options.Runs;
    for (const SweepAxis& axis : Options.Sweeps) {
        // The product is checked after each factor and not once at the end, so a grid beyond the
        // limit is refused before further factors can overflow it. With --runs 3 and axes of 4 and
        // 5 values it goes 3, 12, 60.
        runs *= static_cast<std::int64_t>(axis.Values.size());
        DesignRules::CheckGrid(runs, CommandLine);
    }
    // A shard holds only part of the runs, so the report has to wait for the merge.
    if (Options.Shard && Options.ReportPath) {
        throw CliError("--report needs the whole sweep and cannot be used with --shard; give "
                       "it to --merge with the sweep's options");
    }
    CheckManyRuns("--sweep", runs);
    CheckPlotSize();
}

// The rules shared by sweeps, designs and searches. `what` is the option that makes the many runs;
// it is put into the messages and also picks their wording. `runs` is empty when the total is not
// known or not to be compared with a shard count.
void OptionCombination::CheckManyRuns(const std::string& what,
                                      std::optional<std::int64_t> runs) const
{
    if (Options.CsvPath || Options.StatePath || Options.PngPath) {
        throw CliError("--csv, --state and --png describe a single run and cannot be used "
                       "with " +
                       what + "; use --csv-dir DIR for each run's history");
    }
    if (Options.VideoPath || Options.FramesDir) {
        throw CliError("--video and --frames show a single run and cannot be used with " + what);
    }
    if (Options.PlotPath || Options.PhasePlotPath) {
        throw CliError("--plot and --phase-plot describe a single run and cannot be used "
                       "with " +
                       what +
                       (what == "--sweep" ? "; use --summary-plot FILE for the sweep's chart"
                                          : "; use --report FILE for the design's charts"));
    }
    // A count from Slurm is left out here, as in Experiment::Run; a count that was typed is
    // compared with the total if there is one.
    if (Options.Shard && !Options.Shard->FromSlurm && runs) {
        ShardSelection::CheckCount(Options.Shard->Count, *runs,
                                   what == "--sweep" ? "the sweep's" : "the design's");
    }
    // Shards and resumed runs must all read the same clock start.
    for (const char* option : {"--shard", "--resume"}) {
        if (Given(option) && !Options.ClockStart) {
            throw CliError(std::string(option) + " needs --clock-start T");
        }
    }
    if (Options.Shard && Options.SummaryPlotPath) {
        throw CliError("--summary-plot needs the whole sweep and cannot be used with --shard");
    }
    if (Given("--csv-every") && !Options.CsvDir) {
        throw CliError("--csv-every needs --csv-dir DIR");
    }
    // Resuming needs a record of finished runs: a journal or, except for a search, the runs'
    // histories.
    if (Options.Resume && !Options.CsvDir && !Options.JournalPath) {
        // A search keeps no histories.
        throw CliError(what == "--find" ? "--resume of a search needs --journal FILE"
                                        : "--resume needs --journal FILE or --csv-dir DIR");
    }
    // A thinned history holds too few steps to give its run's summary row again.
    if (Options.Resume && Options.CsvDir && *Options.CsvEvery != 1 && !Options.JournalPath) {
        throw CliError("--resume of histories thinned by --csv-every needs --journal FILE, "
                       "which keeps their runs' summary rows");
    }
}

// The options that say which rows a design has: its method, settings and size.
void OptionCombination::CheckDesignDefinition() const
{
    // CheckDesign and CheckMerge both come through here, so a design is held to the same
    // definition whether it is run or merged.
    const DesignMethod method = *Options.Design;
    if (method == DesignMethod::File) {
        for (const char* option : {"--vary", "--samples", "--levels", "--second-order"}) {
            // --vary is tested in two ways, as an option given and by the settings already read
            // from it; either is enough to refuse it.
            if (Given(option) || (std::string_view(option) == "--vary" && !Options.Vary.empty())) {
                throw CliError(std::string(option) +
                               " cannot be used with a file design; its header names the "
                               "settings and its rows give their values");
            }
        }
        CheckIndices();
        return;
    }
    // The 0 takes the place of the clock start, which at most gives the design its seed. No rows
    // are drawn here, so the seed does not matter.
    const DesignSpec spec = Options.DesignOf(0);
    DesignRules::CheckVaried(spec, CommandLine);
    for (const VariedSetting& varied : Options.Vary) {
        SettingsGivenOnce::Refuse(SettingsGivenOnce::Row(varied.Name), Options.Settings, [&] {
            return "--vary " + varied.Name + ": also given by --set";
        });
    }
    // Collects the options really given, so that the method's rules can refuse one it does not
    // take without tripping over a default.
    std::vector<std::string_view> given;
    for (const std::string_view option :
         {"--samples", "--levels", "--second-order", "--bootstrap"}) {
        if (Given(option)) {
            given.push_back(option);
        }
    }
    DesignRules::CheckOptions(spec, given, CommandLine);
    CheckIndices();
}

void OptionCombination::CheckIndices() const
{
    const DesignMethod method = *Options.Design;
    // Whether there are indices depends on the method and the number of runs together, so neither
    // can be checked alone.
    if (Options.IndicesPath && !IndicesSupported(method, *Options.Runs)) {
        throw CliError(Joined({"--indices: this ", MethodName(method), " design with --runs ",
                               std::to_string(*Options.Runs),
                               " has no indices; give --runs 2 or more for the seed's share"}));
    }
}

// Checks a design that is to be run, or only written out. The order matters: the definition must
// hold before the rows can be counted from it.
void OptionCombination::CheckDesign() const
{
    CheckDesignDefinition();
    if (Options.SummaryPlotPath) {
        throw CliError("--summary-plot draws a grid sweep; use --report FILE for a design");
    }
    if (!Options.SummaryPath) {
        // With no summary the one use left is writing the design itself, and --steps 0 has to say
        // so explicitly.
        if (!Options.DesignOutPath || *Options.Steps != 0) {
            throw CliError("--design needs --summary FILE (or, for a dry run, --design-out "
                           "FILE with --steps 0)");
        }
        // Each of these options acts on runs or on their summary, and a dry run has neither.
        for (const char* option :
             {"--csv-dir", "--journal", "--jobs", "--shard", "--resume", "--indices", "--report"}) {
            if (Given(option)) {
                throw CliError(std::string(option) + " needs --summary FILE");
            }
        }
    }
    // A file's rows are known once it is read; it checks its own size, and the
    // shards are counted against them then.
    const bool file = *Options.Design == DesignMethod::File;
    // A file design counts as one row for now, so that --runs is still checked by itself.
    const std::int64_t rows = file ? 1 : DesignRules::Rows(Options.DesignOf(0));
    DesignRules::CheckRuns(rows, *Options.Runs, CommandLine);
    if (Options.Shard && (Options.IndicesPath || Options.ReportPath)) {
        throw CliError("--indices and --report need the whole design and cannot be used with "
                       "--shard; give them to --merge");
    }
    // For 64 rows and --runs 3 the total passed on is 192. A file design passes none, and
    // Experiment::Run compares the shard count later.
    CheckManyRuns("--design", file ? std::nullopt : std::optional(rows * *Options.Runs));
}

// Checks a search. Its rows depend on what earlier rounds found, so only their greatest number can
// be checked in advance.
void OptionCombination::CheckFind() const
{
    if (Options.Vary.empty()) {
        throw CliError("--find needs --vary NAME=LO:HI, the ranges it searches");
    }
    if (!Options.Samples) {
        throw CliError("--find needs --samples N, the rows of each round");
    }
    if (!Options.SummaryPath) {
        throw CliError("--find needs --summary FILE");
    }
    DesignSpec spec = Options.DesignOf(0);
    // A search is given without --design, so the method is set here for the rules on varied
    // settings to apply.
    spec.Method = DesignMethod::Lhs;
    DesignRules::CheckVaried(spec, CommandLine);
    for (const VariedSetting& varied : Options.Vary) {
        SettingsGivenOnce::Refuse(SettingsGivenOnce::Row(varied.Name), Options.Settings, [&] {
            return "--vary " + varied.Name + ": also given by --set";
        });
    }
    // Built only so that its constructor sees the outcome and the number of steps before any run;
    // the object is not read afterwards.
    const RunOutcome outcome(*Options.Find, *Options.Steps, "--find");
    PrimSettings{Options.PeelAlpha, Options.MinMass, *Options.BoxesMax}.Check(CommandLine);
    // Every round counts in full: --samples 100 with --rounds 3 is checked as 300 rows, each run
    // --runs times.
    DesignRules::CheckRuns(*Options.Samples * *Options.Rounds, *Options.Runs, CommandLine);
    CheckManyRuns("--find", std::nullopt);
}

// There are three kinds of merge, told apart by --design first and --report second: a design's
// parts, a sweep's with a report, and a plain joining of parts. Each allows a different set of
// options, and all three need --summary and at least one part.
void OptionCombination::CheckMerge() const
{
    if (Options.Design) {
        // A design's parts are checked against the design the options define;
        // --progress or --no-progress changes no output.
        if (const OptionSpec* outside = Forms.OutsideMerge(FORM_DESIGN)) {
            throw CliError("--merge of a design takes only the options that define it, "
                           "--indices, --report, --summary FILE and the part files; not " +
                           std::string(outside->Name));
        }
        CheckDesignDefinition();
        // The clock start can be the design's seed, so with another one the rebuilt design would
        // not be the one the shards ran.
        if (!Options.ClockStart) {
            throw CliError("--merge of a design needs --clock-start T, as its shards had");
        }
    } else if (Options.ReportPath) {
        // The report needs the sweep's runs, which its options define again.
        if (const OptionSpec* outside = Forms.OutsideMerge(FORM_SWEEP)) {
            throw CliError("--merge of a sweep with --report takes only the options that "
                           "define the sweep, --summary FILE and the part files; not " +
                           std::string(outside->Name));
        }
        // The part files alone do not define the sweep to the report, so its axes and clock start
        // have to be given again.
        if (Options.Sweeps.empty() || !Options.ClockStart) {
            throw CliError("--report of a merged sweep needs the sweep's options again: its "
                           "--sweep, --runs, --steps, --set and --clock-start T");
        }
    } else if (Forms.OutsideMerge(FORM_MERGE) != nullptr) {
        throw CliError("--merge takes only --summary FILE and the part files, and with --report "
                       "the sweep's options");
    }
    if (!Options.SummaryPath) {
        throw CliError("--merge needs --summary FILE");
    }
    if (Options.MergeParts.empty()) {
        throw CliError("--merge needs the part files after it");
    }
}

// Covers two ways to calibrate: keeping runs of an existing summary with --accept, or drawing
// particles over the --vary ranges and running them. Targets and at least one output are needed by
// both, so they are checked before the ways part.
void OptionCombination::CheckCalibrate() const
{
    if (Options.Merge || Options.Design || !Options.Sweeps.empty()) {
        throw CliError("--calibrate cannot be used with --sweep, --design or --merge; to "
                       "calibrate on a design's summary give it to --from-summary with --accept");
    }
    if (Options.Find) {
        throw CliError("--calibrate and --find cannot be used together; a calibration draws its "
                       "own particles");
    }
    if (Options.Targets.empty()) {
        throw CliError("--calibrate needs --target NAME,..., the metrics compared");
    }
    if (!Options.PosteriorPath && !Options.GenerationsOutPath && !Options.ReportPath) {
        throw CliError("--calibrate needs --posterior FILE, --generations-out FILE or --report "
                       "FILE");
    }
    if (Options.Accept) {
        if (!Options.AcceptFromPath) {
            throw CliError("--accept needs --from-summary FILE, the summary it keeps runs of");
        }
        // These options shape new runs or describe generations. With --accept there are none, so
        // they are refused instead of being silently ignored.
        for (const char* option : {"--vary", "--particles", "--generations", "--min-acceptance",
                                   "--generations-out", "--report", "--runs"}) {
            if (Given(option)) {
                throw CliError(std::string(option) +
                               " cannot be used with --accept; rejection takes the summary's "
                               "runs as they are");
            }
        }
        // The rules below concern calibrations that run their own particles, so rejection ends
        // here.
        return;
    }
    // Reached only without --accept, so a summary given here would have no fraction to keep of it.
    if (Options.AcceptFromPath) {
        throw CliError("--from-summary needs --accept FRACTION");
    }
    if (Options.Vary.empty()) {
        throw CliError("--calibrate needs --vary NAME=LO:HI, the settings it fits");
    }
    for (const VariedSetting& varied : Options.Vary) {
        SettingsGivenOnce::Refuse(SettingsGivenOnce::Row(varied.Name), Options.Settings, [&] {
            return "--vary " + varied.Name + ": also given by --set";
        });
    }
    // Particles count as rows: 200 particles with --runs 2 are checked like a design of 200 rows
    // run twice.
    DesignRules::CheckRuns(*Options.Particles, *Options.Runs, CommandLine);
}

// Serves single runs and sweeps alike. One chart of the three is enough, and whether that chart
// fits the form is checked elsewhere.
void OptionCombination::CheckPlotSize() const
{
    if (Given("--plot-size") && !Options.PlotPath && !Options.PhasePlotPath &&
        !Options.SummaryPlotPath) {
        throw CliError("--plot-size needs --plot, --phase-plot or --summary-plot");
    }
}

} // namespace pelloria
