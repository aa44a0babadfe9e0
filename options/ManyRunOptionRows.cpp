// SPDX-License-Identifier: MIT
#include "options/OptionRows.h"

#include "options/DesignMethod.h"
#include "options/OptionValues.h"

#include <array>
#include <cstdint>
#include <limits>

namespace pelloria::OptionRows {

// Supplies the option table's rows for work that takes many runs, from swept grids and designs to
// shards and the merge of their parts. Each row is plain data: its bit masks say which synopses
// list the option, which need it and which merges take it again, and its member pointer names the
// GivenOptions field that its value goes to. OptionTable copies the rows into one list,
// OptionSynopsis and the help text are built from that list, and OptionReader applies one row for
// each option typed. Row order here is therefore the order that users see.
std::span<const OptionSpec> OfManyRuns()
{
    using O = GivenOptions;
    // The array takes its length from the initializers, so a new row needs no count changed, but
    // each entry must spell out OptionSpec for the type to be deduced. Members have to be named in
    // the order OptionSpec declares them, or the row does not compile. Keep Needed within Forms,
    // since a synopsis lists a row by Forms first and then uses Needed only to choose its
    // brackets. For --summary, Forms is 2+64+128+4 = 198 and Needed is 2+128+4 = 134, so it is
    // listed in four synopses and optional in the design's alone.
    static const std::array Rows{
        OptionSpec{.Name = "--sweep",
                   .ValueName = "NAME=FROM:TO:STEP|NAME=V1,V2,...",
                   .Value = OptionValue::Setting,
                   .Help = "run every combination of the swept settings (repeatable)",
                   .Forms = FORM_SWEEP,
                   .Needed = FORM_SWEEP,
                   .Merged = FORM_SWEEP,
                   .Repeatable = true},
        OptionSpec{.Name = "--design",
                   .ValueName = DESIGN_VALUE_NAME,
                   .Value = OptionValue::Text,
                   .Help = "run a design instead of a grid: a Latin hypercube, Sobol's\n"
                           "sample for sensitivity indices (Saltelli's order), Morris's\n"
                           "trajectories, or a CSV file with a header of setting names\n"
                           "and one row of values per design row. A point u of the unit\n"
                           "interval is the value LO + min(HI-LO, floor(u*(HI-LO+1))) for\n"
                           "lhs and sobol, LO + round(u*(HI-LO)) for morris; a setting\n"
                           "that takes only multiples is mapped over its multiples",
                   .Forms = FORM_DESIGN,
                   .Needed = FORM_DESIGN,
                   .Merged = FORM_DESIGN,
                   .Reads = &O::DesignFile},
        OptionSpec{.Name = "--vary",
                   .ValueName = "NAME=LO:HI",
                   .Value = OptionValue::Setting,
                   .Help = "a setting the design varies, over LO to HI inclusive, within\n"
                           "its own range (repeatable; sobol and morris need two or more)",
                   .Forms = FORM_DESIGN | FORM_FIND | FORM_CALIBRATE,
                   .Merged = FORM_DESIGN,
                   .Repeatable = true},
        OptionSpec{.Name = "--samples",
                   .ValueName = "N",
                   .Value = OptionValue::Number,
                   .Help = "the design's size: lhs N rows; sobol N base points (a power\n"
                           "of two), N*(k+2) rows for k varied settings; morris N\n"
                           "trajectories of k+1 rows; --find N rows each round",
                   .Forms = FORM_DESIGN | FORM_FIND,
                   .Merged = FORM_DESIGN,
                   .Min = 1,
                   .Max = OptionValues::MAX_RUNS,
                   .Field = &O::Samples},
        OptionSpec{.Name = "--levels",
                   .ValueName = "P",
                   .Value = OptionValue::Number,
                   .Help = "morris: levels of each setting, an even number (default\n"
                           "{default}); each step moves P/(2(P-1)) of the range",
                   .Forms = FORM_DESIGN,
                   .Merged = FORM_DESIGN,
                   .Min = 2,
                   .Max = 1000,
                   .Default = 4,
                   .Field = &O::Levels},
        OptionSpec{.Name = "--second-order",
                   .Help = "sobol: add the rows BA_1 ... BA_k, N*(2k+2) rows in all, and\n"
                           "the second-order indices",
                   .Forms = FORM_DESIGN,
                   .Merged = FORM_DESIGN,
                   .Field = &O::SecondOrder},
        OptionSpec{.Name = "--design-seed",
                   .ValueName = "S",
                   .Value = OptionValue::Number,
                   .Help = "the seed of the design's own randomness (lhs, morris, the\n"
                           "bootstrap; default: the clock start)",
                   .Forms = FORM_DESIGN | FORM_FIND | FORM_CALIBRATE,
                   .Merged = FORM_DESIGN,
                   .Min = 0,
                   .Max = OptionValues::MAX_CLOCK_START,
                   .Field = &O::DesignSeed},
        OptionSpec{.Name = "--bootstrap",
                   .ValueName = "B",
                   .Value = OptionValue::Number,
                   .Help = "resamples of the indices' confidence intervals, every\n"
                           "design's (default {default})",
                   .Forms = FORM_DESIGN,
                   .Merged = FORM_DESIGN,
                   .Min = 1,
                   .Max = 1000000,
                   .Default = 1000,
                   .Field = &O::Bootstrap},
        OptionSpec{.Name = "--design-out",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the design alone: each row's point in the unit cube and its\n"
                           "settings' values, put in place with the other outputs; with\n"
                           "--steps 0 and no --summary nothing runs",
                   .Forms = FORM_DESIGN,
                   .Field = &O::DesignOutPath,
                   .Output = true},
        OptionSpec{.Name = "--indices",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the sensitivity indices of each metric, as CSV: sobol's S1, ST\n"
                           "(and S2) of the row means, as SALib gives them, morris's mu,\n"
                           "mu_star, sigma, lhs's and a file's PRCC; with --runs 2 or more\n"
                           "also seed_share, the seed's share, sobol's S1_settings,\n"
                           "ST_settings, S2_settings, the same with the seed's noise taken\n"
                           "out (prefer them then), and morris's mu_star_noise, the mu* of\n"
                           "a setting that does nothing; NAME_conf is NAME's 95 % interval",
                   .Forms = FORM_DESIGN,
                   .Merged = FORM_DESIGN,
                   .Field = &O::IndicesPath,
                   .Output = true},
        OptionSpec{.Name = "--report",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "a self-contained HTML page of the runs: the design and its\n"
                           "indices, or the grid and its summary chart; each metric's\n"
                           "extreme rows and the seed's share; --find's rounds and boxes;\n"
                           "or a calibration's posterior, generations and predictive check",
                   .Forms = MANY_RUNS | FORM_CALIBRATE,
                   .Merged = MANY_RUNS,
                   .Field = &O::ReportPath,
                   .Output = true},
        OptionSpec{.Name = "--runs",
                   .ValueName = "R",
                   .Value = OptionValue::Number,
                   .Help =
                       "runs of each combination, clock starts T, T+1, ... (default {default});\n"
                       "of each design row i, clock starts T+R*i, T+R*i+1, ...",
                   .Forms = MANY_RUNS | FORM_CALIBRATE,
                   .Merged = MANY_RUNS,
                   .Min = 1,
                   .Max = OptionValues::MAX_RUNS,
                   .Default = 1,
                   .Field = &O::Runs},
        OptionSpec{.Name = "--jobs",
                   .ValueName = "J",
                   .Value = OptionValue::Number,
                   .Help = "worker threads (default: the number of cores)",
                   .Forms = MANY_RUNS | FORM_CALIBRATE,
                   .Min = 1,
                   .Max = 256,
                   .Field = &O::Jobs},
        OptionSpec{.Name = "--summary",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "one CSV row per run: settings, replicate, clock start, then for\n"
                           "each kind the final, minimum, maximum and mean count and the\n"
                           "first step at which it was extinct, or the --metrics chosen",
                   .Forms = FORM_SWEEP | FORM_DESIGN | FORM_FIND | FORM_MERGE,
                   .Needed = FORM_SWEEP | FORM_FIND | FORM_MERGE,
                   .Field = &O::SummaryPath,
                   .Output = true},
        OptionSpec{.Name = "--metrics",
                   .ValueName = "NAME,...|all",
                   .Value = OptionValue::Text,
                   .Help = "the summary's metrics by column name, in the summary's\n"
                           "own order, or 'all' for every one; a wrong name is refused\n"
                           "with the list of them (default: each kind's final, minimum,\n"
                           "maximum and mean count and extinct step, and with\n"
                           "--stop-when the steps each run took)",
                   .Forms = MANY_RUNS,
                   .Merged = MANY_RUNS},
        OptionSpec{.Name = "--metrics-from",
                   .ValueName = "STEP",
                   .Value = OptionValue::Number,
                   .Help = "measure min, max, mean and the cycles over the steps from\n"
                           "STEP on (default {default}); the extinct steps still count\n"
                           "from 0, and a run that ends before STEP leaves them empty",
                   .Forms = MANY_RUNS | FORM_CALIBRATE,
                   .Merged = MANY_RUNS,
                   .Min = 0,
                   .Max = OptionValues::MAX_STEPS,
                   .Default = 0,
                   .Field = &O::MetricsFrom},
        OptionSpec{.Name = "--csv-dir",
                   .ValueName = "DIR",
                   .Value = OptionValue::Directory,
                   .Help = "also write each run's history into DIR (a search's led by\n"
                           "its round, 'round-R_')",
                   .Forms = MANY_RUNS,
                   .Field = &O::CsvDir},
        OptionSpec{.Name = "--csv-every",
                   .ValueName = "K",
                   .Value = OptionValue::Number,
                   .Help = "the histories of --csv and --csv-dir keep step 0, every K-th\n"
                           "step and the last step (default {default}: every step)",
                   .Forms = FORM_RUN | MANY_RUNS,
                   .Min = 1,
                   .Max = std::numeric_limits<std::int32_t>::max(),
                   .Default = 1,
                   .Field = &O::CsvEvery},
        OptionSpec{.Name = "--journal",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "add to FILE each run's statistics, synced, as the run ends, so\n"
                           "that --resume takes them from it without any history",
                   .Forms = MANY_RUNS,
                   .Field = &O::JournalPath,
                   .Output = true},
        OptionSpec{.Name = "--shard",
                   .ValueName = "K/N|auto",
                   .Value = OptionValue::Text,
                   .Help = "run only the runs i with i mod N = K and write --summary as a\n"
                           "part for --merge; 'auto' takes K and N from the Slurm job array",
                   .Forms = KEPT_RUNS},
        OptionSpec{.Name = "--resume",
                   .Help = "do not run again the runs that --journal holds, or whose whole\n"
                           "history is in --csv-dir; read their summary rows from there (a\n"
                           "search draws its rounds again from them)",
                   .Forms = MANY_RUNS,
                   .Field = &O::Resume},
        OptionSpec{.Name = "--merge",
                   .ValueName = "PART...",
                   .Value = OptionValue::Operands,
                   .Help = "merge the parts named after it (the summaries of --shard runs)\n"
                           "into --summary FILE, as one unsharded sweep writes it; for a\n"
                           "design, give again the options that define it and its runs\n"
                           "(--design, --vary, --samples, --runs, --steps, --clock-start,\n"
                           "...), and --indices and --report to analyse it",
                   .Forms = FORM_MERGE,
                   .Needed = FORM_MERGE,
                   .Field = &O::Merge,
                   .Reads = &O::MergeParts},
    };
    // The span owns nothing. It stays valid because the array is static and lives until the
    // program ends; a local array would leave the caller with a dangling view. A row's address
    // here differs from that of its copy in OptionTable, so code that compares or keeps row
    // addresses should take them from the table.
    return Rows;
}

} // namespace pelloria::OptionRows
