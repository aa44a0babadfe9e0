// SPDX-License-Identifier: MIT
#include "options/OptionRows.h"

#include "options/OptionValues.h"

#include <array>

namespace pelloria::OptionRows {

// Holds the option table's rows for a calibration and hands out a view of them. The rows are plain
// data: name, help text, range and default of a number, and a pointer to the GivenOptions member
// that belongs to the option. Every row carries FORM_CALIBRATE in Forms, and --calibrate alone has
// it in Needed as well. --target, --min-acceptance and --accept have no Field, because
// GivenOptions has no member for them and the runner's own code reads them; changing what they
// accept therefore means changing that code too.
std::span<const OptionSpec> OfCalibration()
{
    using O = GivenOptions;
    // Designated initializers must follow the order in which OptionSpec declares its members, so a
    // new row keeps the order used here; a member left out takes OptionSpec's default. The array's
    // length is deduced from the rows and needs no count. Adjacent string literals join with
    // nothing between them, so each help line but the last ends in its own '\n'. The two input
    // files name the same member in Field and Reads, while the two files written set Output. The
    // "1 %" in --min-acceptance's help is typed by hand from DefaultText: a default of 0.02 would
    // need "2 %" there.
    static const std::array Rows{
        OptionSpec{.Name = "--calibrate",
                   .ValueName = "OBSERVED.csv",
                   .Value = OptionValue::File,
                   .Help = "find the settings of --vary that reproduce what was observed,\n"
                           "by ABC-SMC: OBSERVED.csv is a history (step,pbowls,cbowls as\n"
                           "--csv writes it, or counts at fewer steps), measured as the\n"
                           "runs are, or a one-row table of target values under the\n"
                           "summary's metric names",
                   .Forms = FORM_CALIBRATE,
                   .Needed = FORM_CALIBRATE,
                   .Field = &O::CalibratePath,
                   .Reads = &O::CalibratePath},
        OptionSpec{.Name = "--target",
                   .ValueName = "NAME,...",
                   .Value = OptionValue::Text,
                   .Help = "the summary's metrics compared (any of them, the cycles'\n"
                           "too). The distance of a run from the observation is the\n"
                           "Euclidean distance over the targets, each divided by its\n"
                           "scale: its median absolute deviation over the first\n"
                           "generation's runs. A run that lacks a target the observation\n"
                           "has (no cycle, say), or has one it lacks, lies at an infinite\n"
                           "distance and is never accepted. With --runs R, a particle's\n"
                           "value is the mean over those of its R runs that have it",
                   .Forms = FORM_CALIBRATE},
        OptionSpec{.Name = "--particles",
                   .ValueName = "N",
                   .Value = OptionValue::Number,
                   .Help = "the population of each generation (default {default}); the\n"
                           "first draws from the uniform prior over the --vary ranges,\n"
                           "each next one moves the last by a Gaussian kernel of twice\n"
                           "their weighted covariance, rounded to the settings' values",
                   .Forms = FORM_CALIBRATE,
                   .Min = 2,
                   .Max = 1000000,
                   .Default = 1000,
                   .Field = &O::Particles},
        OptionSpec{.Name = "--generations",
                   .ValueName = "G",
                   .Value = OptionValue::Number,
                   .Help = "stop after G generations (default {default}); each next\n"
                           "tolerance is the median of the last's distances, or the\n"
                           "largest below it when more than half are tied there. It stops\n"
                           "sooner at --min-acceptance, or when the tolerance reaches the\n"
                           "seed's floor: the median distance between two runs of the\n"
                           "best particles at new clock starts",
                   .Forms = FORM_CALIBRATE,
                   .Min = 1,
                   .Max = 1000,
                   .Default = 10,
                   .Field = &O::Generations},
        OptionSpec{.Name = "--min-acceptance",
                   .ValueName = "FRACTION",
                   .Value = OptionValue::Text,
                   .Help = "stop when a generation accepts less than this share of its\n"
                           "candidates (default {default}, 1 %)",
                   .Forms = FORM_CALIBRATE,
                   .DefaultText = "0.01"},
        OptionSpec{.Name = "--accept",
                   .ValueName = "FRACTION",
                   .Value = OptionValue::Text,
                   .Help = "rejection instead of ABC-SMC: keep the closest FRACTION of the\n"
                           "runs of --from-summary, by the same distance",
                   .Forms = FORM_CALIBRATE},
        OptionSpec{.Name = "--from-summary",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the summary that --accept calibrates on: any design's, or one\n"
                           "that --merge joined from a design's shards",
                   .Forms = FORM_CALIBRATE,
                   .Field = &O::AcceptFromPath,
                   .Reads = &O::AcceptFromPath},
        OptionSpec{.Name = "--posterior",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the last generation's particles as CSV: particle, each varied\n"
                           "setting, weight, distance, each target's value, and the\n"
                           "clock_start that replays it",
                   .Forms = FORM_CALIBRATE,
                   .Field = &O::PosteriorPath,
                   .Output = true},
        OptionSpec{.Name = "--generations-out",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "each generation's tolerance, acceptance, runs so far,\n"
                           "effective sample size and seed's floor, as CSV",
                   .Forms = FORM_CALIBRATE,
                   .Field = &O::GenerationsOutPath,
                   .Output = true},
    };
    // The span owns nothing, it only points at the rows. They must stay static: an ordinary local
    // array would be gone on return and leave the caller with a dangling view. The array is built
    // on the first call, and later calls give the same rows.
    return Rows;
}

} // namespace pelloria::OptionRows
