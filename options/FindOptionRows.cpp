// SPDX-License-Identifier: MIT
#include "options/OptionRows.h"

#include <array>

namespace pelloria::OptionRows {

// Holds the option table's rows for --find's search and returns a view of them. Every row carries
// FORM_FIND in Forms, and --find alone has it in Needed too. --rounds, --boxes and --boxes-max
// name the GivenOptions member for their value; --find, --peel-alpha and --min-mass name none,
// since the runner's own code reads those.
std::span<const OptionSpec> OfFinding()
{
    using O = GivenOptions;
    // --rounds and --boxes-max write {default} in their help, but --peel-alpha and --min-mass
    // spell out 0.05 there, so their Help and DefaultText must be changed together. Their defaults
    // are text because these options are OptionValue::Text, as are their values. --rounds counts
    // rounds of --samples rows: with 200 samples, the default of 5 gives at most 1000 rows.
    static const std::array Rows{
        OptionSpec{.Name = "--find",
                   .ValueName = "OUTCOME",
                   .Value = OptionValue::Text,
                   .Help = "search the --vary ranges for the settings where OUTCOME holds\n"
                           "and describe them as boxes (PRIM): coexist, pbowls-only,\n"
                           "cbowls-only or none (what lives at the last step), or\n"
                           "METRIC>=VALUE or METRIC<=VALUE over a summary metric; a row's\n"
                           "outcome is the share of its --runs in which it holds",
                   .Forms = FORM_FIND,
                   .Needed = FORM_FIND},
        OptionSpec{.Name = "--rounds",
                   .ValueName = "N",
                   .Value = OptionValue::Number,
                   .Help = "rounds of --samples rows (default {default}): a Latin\n"
                           "hypercube, then half in the best box and half around the rows\n"
                           "where the outcome held; ends early after a round without one",
                   .Forms = FORM_FIND,
                   .Min = 1,
                   .Max = 1000,
                   .Default = 5,
                   .Field = &O::Rounds},
        OptionSpec{.Name = "--boxes",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the boxes as CSV: one row per box and setting it restricts,\n"
                           "its limits and quasi-p-value, the box's coverage, density and\n"
                           "mass over the prior ranges, and the seed's share inside it",
                   .Forms = FORM_FIND,
                   .Field = &O::BoxesPath,
                   .Output = true},
        OptionSpec{.Name = "--peel-alpha",
                   .ValueName = "A",
                   .Value = OptionValue::Text,
                   .Help = "the share of a box's rows each peel takes off (default 0.05)",
                   .Forms = FORM_FIND,
                   .DefaultText = "0.05"},
        OptionSpec{.Name = "--min-mass",
                   .ValueName = "M",
                   .Value = OptionValue::Text,
                   .Help = "the smallest share of all the rows a box may hold (default\n"
                           "0.05)",
                   .Forms = FORM_FIND,
                   .DefaultText = "0.05"},
        OptionSpec{.Name = "--boxes-max",
                   .ValueName = "N",
                   .Value = OptionValue::Number,
                   .Help = "boxes at most, each on the rows the ones before leave (default\n"
                           "{default})",
                   .Forms = FORM_FIND,
                   .Min = 1,
                   .Max = 100,
                   .Default = 3,
                   .Field = &O::BoxesMax},
    };
    // The view points into the static array, so it stays valid after the return; without static it
    // would refer to rows already destroyed.
    return Rows;
}

} // namespace pelloria::OptionRows
