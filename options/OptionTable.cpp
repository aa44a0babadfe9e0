// SPDX-License-Identifier: MIT
#include "options/OptionTable.h"

#include "Version.h"
#include "base/Joined.h"
#include "model/ArenaBounds.h"
#include "model/CBowlWorld.h"
#include "options/DesignMethod.h"
#include "options/OptionValues.h"
#include "options/WindowLanguage.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace pelloria {

namespace {

constexpr std::size_t HELP_COLUMN = 21;
constexpr std::uint8_t SIM_FORMS = FORM_RUN | FORM_SWEEP | FORM_DESIGN;
constexpr std::uint8_t MANY_RUNS = FORM_SWEEP | FORM_DESIGN;
constexpr std::uint8_t BOTH = PROGRAM_SIM | PROGRAM_WINDOW;

const std::array Frames{
    OptionChoice{"small", FRAME_SMALL},
    OptionChoice{"mid", FRAME_MID},
    OptionChoice{"large", FRAME_LARGE},
};

const std::array GraphScales{
    OptionChoice{"100", GRAPH_SCALE_100},
    OptionChoice{"300", GRAPH_SCALE_300},
    OptionChoice{"600", GRAPH_SCALE_600},
};

const std::array Languages{
    OptionChoice{"ja", LANGUAGE_JAPANESE},
    OptionChoice{"en", LANGUAGE_ENGLISH},
};

using O = GivenOptions;

const std::array Options{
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
               .Default = FRAME_MID,
               .Choices = Frames,
               .ChoiceNoun = "an arena size",
               .Field = &O::FrameSize},
    OptionSpec{.Name = "--set",
               .ValueName = "NAME=VALUE",
               .Value = OptionValue::Setting,
               .Help = "change one setting (any --set or --frame seeds as a reset)",
               .Programs = BOTH,
               .Forms = SIM_FORMS | FORM_WINDOW,
               .Field = &O::Settings,
               .Repeatable = true},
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
               .Help = "the picture of the window after the last step",
               .Forms = FORM_RUN,
               .Field = &O::PngPath,
               .Output = true},
    OptionSpec{.Name = "--progress",
               .Help = "show a progress bar on standard error (default when it is a\n"
                       "terminal)",
               .Forms = SIM_FORMS,
               .Negation = "--no-progress",
               .NegationHelp = "hide the progress bar",
               .Field = &O::Progress},
    OptionSpec{.Name = "--sweep",
               .ValueName = "NAME=FROM:TO:STEP|NAME=V1,V2,...",
               .Value = OptionValue::Setting,
               .Help = "run every combination of the swept settings (repeatable)",
               .Forms = FORM_SWEEP,
               .Needed = FORM_SWEEP,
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
               .Needed = FORM_DESIGN},
    OptionSpec{.Name = "--vary",
               .ValueName = "NAME=LO:HI",
               .Value = OptionValue::Setting,
               .Help = "a setting the design varies, over LO to HI inclusive, within\n"
                       "its own range (repeatable; sobol and morris need two or more)",
               .Forms = FORM_DESIGN,
               .Repeatable = true},
    OptionSpec{.Name = "--samples",
               .ValueName = "N",
               .Value = OptionValue::Number,
               .Help = "the design's size: lhs N rows; sobol N base points (a power\n"
                       "of two), N*(k+2) rows for k varied settings; morris N\n"
                       "trajectories of k+1 rows",
               .Forms = FORM_DESIGN,
               .Min = 1,
               .Max = OptionValues::MAX_RUNS,
               .Field = &O::Samples},
    OptionSpec{.Name = "--levels",
               .ValueName = "P",
               .Value = OptionValue::Number,
               .Help = "morris: levels of each setting, an even number (default\n"
                       "{default}); each step moves P/(2(P-1)) of the range",
               .Forms = FORM_DESIGN,
               .Min = 2,
               .Max = 1000,
               .Default = 4,
               .Field = &O::Levels},
    OptionSpec{.Name = "--second-order",
               .Help = "sobol: add the rows BA_1 ... BA_k, N*(2k+2) rows in all, and\n"
                       "the second-order indices",
               .Forms = FORM_DESIGN,
               .Field = &O::SecondOrder},
    OptionSpec{.Name = "--design-seed",
               .ValueName = "S",
               .Value = OptionValue::Number,
               .Help = "the seed of the design's own randomness (lhs, morris, the\n"
                       "bootstrap; default: the clock start)",
               .Forms = FORM_DESIGN,
               .Min = 0,
               .Max = OptionValues::MAX_CLOCK_START,
               .Field = &O::DesignSeed},
    OptionSpec{.Name = "--bootstrap",
               .ValueName = "B",
               .Value = OptionValue::Number,
               .Help = "resamples of the sobol indices' confidence intervals\n"
                       "(default {default})",
               .Forms = FORM_DESIGN,
               .Min = 1,
               .Max = 1000000,
               .Default = 1000,
               .Field = &O::Bootstrap},
    OptionSpec{.Name = "--design-out",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "the design alone, before any run: each row's point in the\n"
                       "unit cube and its settings' values; with --steps 0 and no\n"
                       "--summary nothing runs",
               .Forms = FORM_DESIGN,
               .Field = &O::DesignOutPath,
               .Output = true},
    OptionSpec{.Name = "--indices",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "sobol or morris: the sensitivity indices of each metric, as\n"
                       "CSV; with --runs 2 or more also the seed's share",
               .Forms = FORM_DESIGN,
               .Field = &O::IndicesPath,
               .Output = true},
    OptionSpec{.Name = "--report",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "a self-contained HTML page of the runs: the design and its\n"
                       "indices, or the grid and its summary chart; each metric's\n"
                       "extreme rows and the seed's share",
               .Forms = MANY_RUNS,
               .Field = &O::ReportPath,
               .Output = true},
    OptionSpec{.Name = "--runs",
               .ValueName = "R",
               .Value = OptionValue::Number,
               .Help = "runs of each combination, clock starts T, T+1, ... (default {default});\n"
                       "of each design row i, clock starts T+R*i, T+R*i+1, ...",
               .Forms = MANY_RUNS,
               .Min = 1,
               .Max = OptionValues::MAX_RUNS,
               .Default = 1,
               .Field = &O::Runs},
    OptionSpec{.Name = "--jobs",
               .ValueName = "J",
               .Value = OptionValue::Number,
               .Help = "worker threads (default: the number of cores)",
               .Forms = MANY_RUNS,
               .Min = 1,
               .Max = 256,
               .Field = &O::Jobs},
    OptionSpec{.Name = "--summary",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "one CSV row per run: settings, replicate, clock start, then for\n"
                       "each kind the final, minimum, maximum and mean count and the\n"
                       "first step at which it was extinct",
               .Forms = FORM_SWEEP | FORM_DESIGN | FORM_MERGE,
               .Needed = FORM_SWEEP | FORM_MERGE,
               .Field = &O::SummaryPath,
               .Output = true},
    OptionSpec{.Name = "--csv-dir",
               .ValueName = "DIR",
               .Value = OptionValue::Directory,
               .Help = "also write each run's history into DIR",
               .Forms = MANY_RUNS,
               .Field = &O::CsvDir},
    OptionSpec{.Name = "--shard",
               .ValueName = "K/N|auto",
               .Value = OptionValue::Text,
               .Help = "run only the runs i with i mod N = K and write --summary as a\n"
                       "part for --merge; 'auto' takes K and N from the Slurm job array",
               .Forms = MANY_RUNS},
    OptionSpec{.Name = "--resume",
               .Help = "do not run again the runs whose history is in --csv-dir; read\n"
                       "their summary rows from it",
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
               .Field = &O::Merge},
    OptionSpec{.Name = "--video",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "a movie of the window's picture; the ending picks the format:\n"
                       ".mp4 (H.264), .webm (VP9), .gif, .mkv (lossless FFV1)",
               .Forms = FORM_RUN,
               .Field = &O::VideoPath,
               .Output = true},
    OptionSpec{.Name = "--video-every",
               .ValueName = "K",
               .Value = OptionValue::Number,
               .Help = "a frame after the seeding, every K-th step and the last step\n"
                       "(default {default})",
               .Forms = FORM_RUN,
               .Min = 1,
               .Max = std::numeric_limits<std::int32_t>::max(),
               .Default = 1,
               .Field = &O::VideoEvery},
    OptionSpec{.Name = "--video-fps",
               .ValueName = "F",
               .Value = OptionValue::Number,
               .Help = "frames per second, {min} to {max} (default: real time,\n"
                       "1000 / step-interval / K)",
               .Forms = FORM_RUN,
               .Min = 1,
               .Max = 240,
               .Field = &O::VideoFps},
    OptionSpec{.Name = "--frames",
               .ValueName = "DIR",
               .Value = OptionValue::Directory,
               .Help = "the same frames as PNG files DIR/frame-000000.png, ...; DIR\n"
                       "must be missing or empty",
               .Forms = FORM_RUN,
               .Field = &O::FramesDir,
               .Output = true},
    OptionSpec{.Name = "--plot",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "a chart of both counts against the step (.png, .svg or .pdf)",
               .Forms = FORM_RUN,
               .Field = &O::PlotPath,
               .Output = true},
    OptionSpec{.Name = "--phase-plot",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "PBOWLs against CBOWLs over the run, light to dark with time\n"
                       "(.png, .svg or .pdf)",
               .Forms = FORM_RUN,
               .Field = &O::PhasePlotPath,
               .Output = true},
    OptionSpec{.Name = "--plot-size",
               .ValueName = "WxH",
               .Value = OptionValue::Text,
               .Help = "size of the plots in pixels (default {default}, each side from\n"
                       "{min} to {max}); SVG and PDF keep its aspect",
               .Forms = FORM_RUN | FORM_SWEEP,
               .Min = 200,
               .Max = 8000,
               .DefaultText = "1200x600"},
    OptionSpec{.Name = "--summary-plot",
               .ValueName = "FILE",
               .Value = OptionValue::File,
               .Help = "with --sweep, a chart over the first swept setting: each\n"
                       "kind's mean count per run with the replicates' range, and the\n"
                       "share of runs in which it died out with the median step; one\n"
                       "line per value of a second swept setting; any further swept\n"
                       "settings are pooled with the replicates (.png, .svg or .pdf)",
               .Forms = FORM_SWEEP,
               .Field = &O::SummaryPlotPath,
               .Output = true},
    OptionSpec{.Name = "--help",
               .Help = "show this help and exit",
               .Forms = FORM_RUN,
               .Field = &O::Help,
               .Repeatable = true},
    OptionSpec{.Name = "--version",
               .Help = "show the version and exit",
               .Forms = FORM_RUN,
               .Field = &O::Version,
               .Repeatable = true},
    OptionSpec{.Name = "--help",
               .Help = "show this help and end",
               .Programs = PROGRAM_WINDOW,
               .Alias = "-h",
               .Field = &O::Help,
               .Repeatable = true},
    OptionSpec{.Name = "--version",
               .Help = "show the version and end",
               .Programs = PROGRAM_WINDOW,
               .Alias = "-v",
               .Field = &O::Version,
               .Repeatable = true},
};

void AddHelpLines(std::string& text, std::string head, std::string_view help)
{
    // A long head gets its help on the next line.
    if (head.size() + 1 > HELP_COLUMN) {
        text += head + "\n";
        head.clear();
    }
    head.resize(HELP_COLUMN, ' ');
    bool first = true;
    while (!help.empty()) {
        const std::size_t end = help.find('\n');
        const std::string_view line = help.substr(0, end);
        text += (first ? head : std::string(HELP_COLUMN, ' ')) + std::string(line) + "\n";
        first = false;
        help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
    }
}

} // namespace

std::span<const OptionSpec> OptionTable::All()
{
    return Options;
}

const OptionSpec* OptionTable::Find(std::string_view name, OptionProgram program)
{
    for (const OptionSpec& spec : Options) {
        if ((spec.Programs & program) != 0 && !spec.IsOperand() &&
            (spec.Name == name || spec.Negation == name)) {
            return &spec;
        }
    }
    return nullptr;
}

const OptionSpec& OptionTable::Of(OptionField field, OptionProgram program)
{
    for (const OptionSpec& spec : Options) {
        if ((spec.Programs & program) != 0 && spec.Field == field) {
            return spec;
        }
    }
    throw std::logic_error("no option sets this field");
}

std::vector<std::string_view> OptionTable::Spellings(const OptionSpec& spec)
{
    if (spec.IsOperand()) {
        return {};
    }
    if (spec.Alias.empty()) {
        return {spec.Name};
    }
    if (spec.Alias.size() < spec.Name.size()) {
        return {spec.Alias, spec.Name};
    }
    return {spec.Name, spec.Alias};
}

std::string OptionTable::Head(const OptionSpec& spec)
{
    std::string head;
    for (const std::string_view spelling : Spellings(spec)) {
        if (!head.empty()) {
            head += ", ";
        }
        head += spelling;
    }
    if (!spec.ValueName.empty()) {
        if (!head.empty()) {
            head += ' ';
        }
        head += spec.ValueName;
    }
    return head;
}

std::string OptionTable::Help(const OptionSpec& spec, OptionProgram program)
{
    const std::string_view help =
        program == PROGRAM_WINDOW && !spec.WindowHelp.empty() ? spec.WindowHelp : spec.Help;
    std::string text;
    for (std::size_t at = 0; at < help.size();) {
        const std::size_t open = help.find('{', at);
        const std::size_t close = help.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            text += help.substr(at);
            break;
        }
        text += help.substr(at, open - at);
        const std::string_view key = help.substr(open + 1, close - open - 1);
        if (key == "min") {
            text += std::to_string(spec.Min);
        } else if (key == "max") {
            text += std::to_string(spec.Max);
        } else if (key == "default") {
            text += OptionValues::DefaultText(spec);
        } else if (key == "choices") {
            text += OptionValues::ChoiceList(spec);
        } else {
            text += help.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    return text;
}

std::string_view OptionTable::ChoiceWord(const OptionSpec& spec, std::int32_t value)
{
    for (const OptionChoice& choice : spec.Choices) {
        if (choice.Value == value) {
            return choice.Word;
        }
    }
    return {};
}

std::string_view OptionTable::FrameWord(std::int32_t frameSize)
{
    return ChoiceWord(Of(&GivenOptions::FrameSize, PROGRAM_SIM), frameSize);
}

std::string OptionTable::HelpText(OptionProgram program)
{
    std::string text;
    for (const OptionSpec& spec : Options) {
        if ((spec.Programs & program) == 0) {
            continue;
        }
        AddHelpLines(text, Joined({"  ", Head(spec)}), Help(spec, program));
        if (!spec.Negation.empty()) {
            AddHelpLines(text, Joined({"  ", spec.Negation}), spec.NegationHelp);
        }
    }
    return text;
}

} // namespace pelloria
