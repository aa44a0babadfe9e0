/*
 * Holds the command-line options as one constant table and answers lookups and help text from it.
 * Each entry carries a bit mask of the programs that accept it, which Find and HelpText test
 * against the program asked for, while All hands out the table unfiltered. Nothing changes after
 * start-up, so the spans and pointers given out stay valid for the whole run.
 */
#include "OptionTable.h"

#include <array>

namespace pelloria {

namespace {

// The column, counted from 0, at which help text starts. A head of up to 20 characters fits before
// it with at least one space between.
constexpr std::size_t HELP_COLUMN = 21;

// The order here is the order of the help. An entry that names no programs belongs to PROGRAM_SIM
// alone, through the default in OptionSpec. Help is not wrapped by the code, so long texts carry
// their own '\n'. The words in the Choices of --frame and --graph-scale are spelled out again in
// OptionValues::Frame and OptionValues::GraphScale, so a new word has to be added in both places.
const std::array Options{
    OptionSpec{"--steps", "N", OptionValue::Number, "steps to run (default 2000; 0 allowed)"},
    OptionSpec{"--clock-start",
               "T",
               OptionValue::Number,
               "virtual clock start in seconds since 1970 (default: now,\n"
               "printed to standard error)",
               PROGRAM_SIM | PROGRAM_WINDOW,
               {},
               "replay on a virtual clock starting at T seconds since 1970,\n"
               "as pelloria-sim --clock-start T runs"},
    OptionSpec{"--frame", "SIZE", OptionValue::Choice,
               "arena size: small, mid or large (default mid)", PROGRAM_SIM | PROGRAM_WINDOW,
               "small|mid|large"},
    OptionSpec{"--set", "NAME=VALUE", OptionValue::Setting,
               "change one setting (any --set or --frame seeds as a reset)",
               PROGRAM_SIM | PROGRAM_WINDOW},
    OptionSpec{"--graph-scale", "SCALE", OptionValue::Choice, "graph scale: 100, 300 or 600",
               PROGRAM_WINDOW, "100|300|600"},
    OptionSpec{"--start", "", OptionValue::None, "start moving at once, as START MOVE does",
               PROGRAM_WINDOW},
    OptionSpec{"--stop-at", "N", OptionValue::Number,
               "stop by itself after step N, as STOP BOWL does", PROGRAM_WINDOW},
    OptionSpec{"--csv", "FILE", OptionValue::File,
               "population after every step: step,pbowls,cbowls ('-': stdout)"},
    OptionSpec{"--state", "FILE", OptionValue::File, "the world after the last step, as JSON"},
    OptionSpec{"--png", "FILE", OptionValue::File, "the picture of the window after the last step"},
    OptionSpec{"--progress", "", OptionValue::None,
               "show a progress bar on standard error (default when it is a\n"
               "terminal)"},
    OptionSpec{"--no-progress", "", OptionValue::None, "hide the progress bar"},
    OptionSpec{"--sweep", "NAME=FROM:TO:STEP|NAME=V1,V2,...", OptionValue::Setting,
               "run every combination of the swept settings (repeatable)"},
    OptionSpec{"--runs", "R", OptionValue::Number,
               "runs of each combination, clock starts T, T+1, ... (default 1)"},
    OptionSpec{"--jobs", "J", OptionValue::Number, "worker threads (default: the number of cores)"},
    OptionSpec{"--summary", "FILE", OptionValue::File,
               "one CSV row per run: settings, replicate, clock start, then for\n"
               "each kind the final, minimum, maximum and mean count and the\n"
               "first step at which it was extinct"},
    OptionSpec{"--csv-dir", "DIR", OptionValue::Directory,
               "also write each run's history into DIR"},
    OptionSpec{"--shard", "K/N|auto", OptionValue::Text,
               "run only the runs i with i mod N = K and write --summary as a\n"
               "part for --merge; 'auto' takes K and N from the Slurm job array"},
    OptionSpec{"--resume", "", OptionValue::None,
               "do not run again the runs whose history is in --csv-dir; read\n"
               "their summary rows from it"},
    OptionSpec{"--merge", "", OptionValue::None,
               "merge the parts named after it (the summaries of --shard runs)\n"
               "into --summary FILE, as one unsharded sweep writes it"},
    OptionSpec{"--video", "FILE", OptionValue::File,
               "a movie of the window's picture; the ending picks the format:\n"
               ".mp4 (H.264), .webm (VP9), .gif, .mkv (lossless FFV1)"},
    OptionSpec{"--video-every", "K", OptionValue::Number,
               "a frame after the seeding, every K-th step and the last step\n"
               "(default 1)"},
    OptionSpec{"--video-fps", "F", OptionValue::Number,
               "frames per second, 1 to 240 (default: real time,\n"
               "1000 / step-interval / K)"},
    OptionSpec{"--frames", "DIR", OptionValue::Directory,
               "the same frames as PNG files DIR/frame-000000.png, ...; DIR\n"
               "must be missing or empty"},
    OptionSpec{"--plot", "FILE", OptionValue::File,
               "a chart of both counts against the step (.png, .svg or .pdf)"},
    OptionSpec{"--phase-plot", "FILE", OptionValue::File,
               "PBOWLs against CBOWLs over the run, light to dark with time\n"
               "(.png, .svg or .pdf)"},
    OptionSpec{"--plot-size", "WxH", OptionValue::Text,
               "size of the plots in pixels (default 1200x600, each side from\n"
               "200 to 8000); SVG and PDF keep its aspect"},
    OptionSpec{"--summary-plot", "FILE", OptionValue::File,
               "with --sweep, a chart over the first swept setting: each\n"
               "kind's mean count per run with the replicates' range, and the\n"
               "share of runs in which it died out with the median step; one\n"
               "line per value of a second swept setting; any further swept\n"
               "settings are pooled with the replicates (.png, .svg or .pdf)"},
    OptionSpec{"--help", "", OptionValue::None, "show this help and exit", PROGRAM_SIM},
    OptionSpec{"--version", "", OptionValue::None, "show the version and exit", PROGRAM_SIM},
};

} // namespace

std::span<const OptionSpec> OptionTable::All()
{
    return Options;
}

// A linear search that needs both the exact name and the program's bit. An option of the other
// program is thus reported like an unknown one: --csv is found for PROGRAM_SIM and gives nullptr
// for PROGRAM_WINDOW.
const OptionSpec* OptionTable::Find(std::string_view name, OptionProgram program)
{
    for (const OptionSpec& spec : Options) {
        if (spec.Name == name && (spec.Programs & program) != 0) {
            return &spec;
        }
    }
    return nullptr;
}

// Builds each entry as a head, i.e. two spaces, the name and any value name, followed by its help
// lines, all starting at HELP_COLUMN. The head is printed together with the first help line, so an
// entry needs a help text to show up properly.
std::string OptionTable::HelpText(OptionProgram program)
{
    std::string text;
    for (const OptionSpec& spec : Options) {
        if ((spec.Programs & program) == 0) {
            continue;
        }
        // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) about
        // "literal" + std::string.
        std::string head = "  ";
        head += spec.Name;
        // A flag has an empty value name; without this test its head would end in a stray space.
        if (spec.TakesValue()) {
            head += ' ';
            head += spec.ValueName;
        }
        // A long head gets its help on the next line.
        if (head.size() + 1 > HELP_COLUMN) {
            // "  --graph-scale SCALE" has 21 characters and would touch its help, so it gets a
            // line of its own, while "  --set NAME=VALUE" with 18 stays beside it.
            text += head + "\n";
            head.clear();
        }
        // Pads a short head to the column. A head just cleared becomes 21 spaces, so the help
        // below a long head lines up with the rest.
        head.resize(HELP_COLUMN, ' ');
        // The window's own wording is optional: an entry without it, such as --frame, shows the
        // common help in both programs.
        std::string_view help =
            program == PROGRAM_WINDOW && !spec.WindowHelp.empty() ? spec.WindowHelp : spec.Help;
        bool first = true;
        while (!help.empty()) {
            const std::size_t end = help.find('\n');
            // On the last line end is npos, and substr then takes all that is left.
            const std::string_view line = help.substr(0, end);
            // The first line carries the head, the later ones as many spaces, so "--steps N" is
            // followed by 10 spaces and its help.
            text += (first ? head : std::string(HELP_COLUMN, ' ')) + std::string(line) + "\n";
            first = false;
            // npos needs its own case: npos + 1 wraps to 0, which would give the same text again
            // and never end the loop.
            help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
        }
    }
    return text;
}

} // namespace pelloria
