// SPDX-License-Identifier: MIT
#include "options/OptionRows.h"

#include "Version.h"
#include "model/ArenaBounds.h"
#include "model/CBowlWorld.h"
#include "options/OptionValues.h"
#include "options/StopCondition.h"
#include "options/WindowLanguage.h"

#include <array>
#include <string_view>

namespace pelloria::OptionRows {

namespace {

// Holds the option rows for a single run, for the window and for printing, with the word lists
// their choices draw on. A choice row names one of these lists; OptionValues::Choice looks the
// typed word up in it and stores the code beside it, and OptionValues::DefaultText goes back from
// code to word. The rows carry the limits, defaults, help and target field together, so a change
// to an option is made in its row. The lists stand at namespace scope so that they outlive the
// rows that refer to them.
const std::array Frames{
    OptionChoice{"small", FRAME_SMALL},
    OptionChoice{"mid", FRAME_MID},
    OptionChoice{"large", FRAME_LARGE},
};

// The help of --seeding also writes the words first and reset in its running text, so renaming one
// here means changing that text too. The row has no Default, because the seeding used without the
// option depends on whether --set or --frame is given.
const std::array Seedings{
    OptionChoice{"first", SEED_INITIAL},
    OptionChoice{"reset", SEED_RESET},
};

// The words look like numbers but are matched as text, so 0300 is refused although it equals 300.
// What is stored is the code, such as GRAPH_SCALE_300, and not the number typed.
const std::array GraphScales{
    OptionChoice{"100", GRAPH_SCALE_100},
    OptionChoice{"300", GRAPH_SCALE_300},
    OptionChoice{"600", GRAPH_SCALE_600},
};

// The one format --png writes.
constexpr std::array<std::string_view, 1> PngEndings{".png"};

// The order counts: the help of --stop-when lists the choices and then explains them in the same
// order, as the PBOWLs, the CBOWLs, either kind or both. A word must be typed in full; --stop-when
// pbowls is answered with "'pbowls' is not a stop condition; it accepts pbowls-extinct,
// cbowls-extinct, any-extinct or all-extinct".
const std::array StopConditions{
    OptionChoice{"pbowls-extinct", STOP_PBOWLS_EXTINCT},
    OptionChoice{"cbowls-extinct", STOP_CBOWLS_EXTINCT},
    OptionChoice{"any-extinct", STOP_ANY_EXTINCT},
    OptionChoice{"all-extinct", STOP_ALL_EXTINCT},
};

// Words are compared with their case, so --lang en is accepted and --lang EN is not. The row has
// no Default, so an empty field still tells that the locale decides.
const std::array Languages{
    OptionChoice{"ja", LANGUAGE_JAPANESE},
    OptionChoice{"en", LANGUAGE_ENGLISH},
};

} // namespace

// The order of the rows is visible outside: --help lists the options in table order, and
// ReplayOptions::WindowCommand sorts its options by it. A fast replay therefore reads
// --clock-start, --frame, --set, --graph-scale, --stop-at, --fast, whatever order they were
// collected in. Moving a row changes both texts. The array takes its size from its rows, so a new
// row needs no count, but its members must be named in the order OptionSpec declares them, as C++
// requires.
std::span<const OptionSpec> OfARun()
{
    using O = GivenOptions;
    // The first row has neither Name nor Field: it is an operand, and Apply stores nothing for it.
    // Rows with a window or print form also name the window in Programs, and those with SIM_FORMS
    // carry MANY_RUNS in Merged. --steps may be 0, whereas --stop-at starts at 1, since 0 in a
    // replay means waiting at the seeding. --csv takes '-' and so lists no Endings, which would
    // refuse it. PELLORIA_SIM_PROGRAM has to be a string literal, as it is joined to its
    // neighbours at compile time.
    static const std::array Rows{
        OptionSpec{.ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "open FILE as the document; its contents are not read",
                   .Programs = PROGRAM_WINDOW,
                   .Forms = FORM_WINDOW},
        OptionSpec{.Name = "/p",
                   .ValueName = "FILE",
                   .Value = OptionValue::Operands,
                   .Help = "print FILE on the default printer and end",
                   .Programs = PROGRAM_WINDOW,
                   .Forms = FORM_PRINT,
                   .Needed = FORM_PRINT,
                   .Alias = "-p",
                   .Field = &O::Print,
                   .Repeatable = true},
        OptionSpec{.Name = "/pt",
                   .ValueName = "FILE PRINTER [DRIVER [PORT]]",
                   .Value = OptionValue::Operands,
                   .Help = "print FILE on PRINTER and end; DRIVER and PORT are accepted\n"
                           "and ignored",
                   .Programs = PROGRAM_WINDOW,
                   .Forms = FORM_PRINT_TO,
                   .Needed = FORM_PRINT_TO,
                   .Alias = "-pt",
                   .Field = &O::PrintTo,
                   .Repeatable = true},
        OptionSpec{.Name = "--steps",
                   .ValueName = "N",
                   .Value = OptionValue::Number,
                   .Help = "steps to run (default {default}; {min} allowed)",
                   .Forms = SIM_FORMS,
                   .Merged = MANY_RUNS,
                   .Min = 0,
                   .Max = OptionValues::MAX_STEPS,
                   .Default = OptionValues::DEFAULT_STEPS,
                   .Field = &O::Steps},
        OptionSpec{.Name = "--clock-start",
                   .ValueName = "T",
                   .Value = OptionValue::Number,
                   .Help = "virtual clock start in seconds since 1970 (default: now,\n"
                           "printed to standard error)",
                   .Programs = BOTH,
                   .Forms = SIM_FORMS | FORM_WINDOW,
                   .Merged = MANY_RUNS,
                   .Min = 0,
                   .Max = OptionValues::MAX_CLOCK_START,
                   .Field = &O::ClockStart,
                   .WindowHelp = "replay on a virtual clock starting at T seconds since 1970,\n"
                                 "as " PELLORIA_SIM_PROGRAM " --clock-start T runs"},
        OptionSpec{.Name = "--frame",
                   .ValueName = "SIZE",
                   .Value = OptionValue::Choice,
                   .Help = "arena size: {choices} (default {default})",
                   .Programs = BOTH,
                   .Forms = SIM_FORMS | FORM_WINDOW,
                   .Merged = MANY_RUNS,
                   .Default = FRAME_MID,
                   .Choices = Frames,
                   .ChoiceNoun = "an arena size",
                   .Field = &O::FrameSize},
        OptionSpec{.Name = "--set",
                   .ValueName = "NAME=VALUE",
                   .Value = OptionValue::Setting,
                   .Help = "change one setting (without --seeding, any --set or --frame\n"
                           "seeds as a reset)",
                   .Programs = BOTH,
                   .Forms = SIM_FORMS | FORM_WINDOW,
                   .Merged = MANY_RUNS,
                   .Field = &O::Settings,
                   .Repeatable = true},
        OptionSpec{.Name = "--seeding",
                   .ValueName = "KIND",
                   .Value = OptionValue::Choice,
                   .Help = "the world a run starts from, {choices}; without it first,\n"
                           "unless --set or --frame is given. first is the window's\n"
                           "world at start-up, whatever the settings say, with\n"
                           "{first}\n"
                           "reset is the world after NEW BOWL, with the settings, by\n"
                           "default\n"
                           "{reset}",
                   .Programs = BOTH,
                   .Forms = SIM_FORMS | FORM_WINDOW,
                   .Merged = MANY_RUNS,
                   .Choices = Seedings,
                   .ChoiceNoun = "a seeding",
                   .Field = &O::Seeding},
        OptionSpec{.Name = "--stop-when",
                   .ValueName = "WHEN",
                   .Value = OptionValue::Choice,
                   .Help = "end a run at the first step at which WHEN holds, one of\n"
                           "{choices}:\n"
                           "the PBOWLs, the CBOWLs, either kind or both have died out",
                   .Forms = SIM_FORMS,
                   .Merged = MANY_RUNS,
                   .Choices = StopConditions,
                   .ChoiceNoun = "a stop condition",
                   .Field = &O::StopWhen},
        OptionSpec{.Name = "--graph-scale",
                   .ValueName = "SCALE",
                   .Value = OptionValue::Choice,
                   .Help = "graph scale of --png, --video and --frames: {choices}\n"
                           "(default {default})",
                   .Programs = BOTH,
                   .Forms = FORM_RUN | FORM_WINDOW,
                   .Default = GRAPH_SCALE_300,
                   .Choices = GraphScales,
                   .ChoiceNoun = "a graph scale",
                   .Field = &O::GraphScale,
                   .WindowHelp = "graph scale: {choices}"},
        OptionSpec{.Name = "--start",
                   .Help = "start moving at once, as START MOVE does",
                   .Programs = PROGRAM_WINDOW,
                   .Forms = FORM_WINDOW,
                   .Field = &O::Start},
        OptionSpec{.Name = "--stop-at",
                   .ValueName = "N",
                   .Value = OptionValue::Number,
                   .Help = "stop by itself after step N, as STOP BOWL does",
                   .Programs = PROGRAM_WINDOW,
                   .Forms = FORM_WINDOW,
                   .Min = 1,
                   .Max = OptionValues::MAX_STEPS,
                   .Field = &O::StopAt},
        OptionSpec{
            .Name = "--fast",
            .Help = "start moving at once as fast as possible, showing some steps\n"
                    "only; after --stop-at N the view shows the picture that\n" PELLORIA_SIM_PROGRAM
                    " writes for step N",
            .Programs = PROGRAM_WINDOW,
            .Forms = FORM_WINDOW,
            .Field = &O::Fast},
        OptionSpec{.Name = "--lang",
                   .ValueName = "LANG",
                   .Value = OptionValue::Choice,
                   .Help = "the window's language: {choices}; without it English when\n"
                           "the locale's first language is English, else Japanese",
                   .Programs = PROGRAM_WINDOW,
                   .Forms = FORM_WINDOW,
                   .Choices = Languages,
                   .ChoiceNoun = "a language",
                   .Field = &O::Language},
        OptionSpec{.Name = "--csv",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "population after every step: step,pbowls,cbowls ('-': stdout)",
                   .Forms = FORM_RUN,
                   .Field = &O::CsvPath,
                   .StandardOutput = true,
                   .Output = true},
        OptionSpec{.Name = "--state",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the world after the last step, as JSON",
                   .Forms = FORM_RUN,
                   .Field = &O::StatePath,
                   .Output = true},
        OptionSpec{.Name = "--png",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "the picture of the window after the last step ({endings})",
                   .Forms = FORM_RUN,
                   .Field = &O::PngPath,
                   .Output = true,
                   .Endings = PngEndings},
        OptionSpec{.Name = "--progress",
                   .Help = "show a progress bar on standard error (default when it is a\n"
                           "terminal); into a file, a whole line every 10 seconds",
                   .Forms = SIM_FORMS,
                   .Merged = MANY_RUNS | FORM_MERGE,
                   .Negation = "--no-progress",
                   .NegationHelp = "hide the progress bar",
                   .Field = &O::Progress},
    };
    // The array is built at the first call and lasts until the program ends, so the span and
    // pointers to its rows can be kept.
    return Rows;
}

} // namespace pelloria::OptionRows
