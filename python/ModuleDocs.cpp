// SPDX-License-Identifier: MIT
#include "python/ModuleDocs.h"

#include "formats/SummaryMetrics.h"
#include "options/DesignMethod.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "options/SettingsHelp.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace pelloria {

namespace {

// Builds the Python module's help texts, each as one string joined from fixed prose and from what
// the runner's option, metric, design and setting tables say, so that many ranges, defaults and
// words follow the tables. The helpers in the unnamed namespace write single phrases or whole
// argument blocks that several calls share. Each ModuleDocs text then puts a signature, a
// description and the blocks its call needs in a row. Signed works on such a finished text and
// puts a signature line above it. Nothing here changes shared state, so the texts can be built in
// any order.
const OptionSpec& Row(std::string_view option)
{
    // The result is dereferenced at once, so each option named in the texts below must be a row of
    // the table for PROGRAM_SIM. Renaming an option there means renaming it here as well.
    return *OptionTable::Find(option, PROGRAM_SIM);
}

// "a whole number from 0 to 2147483647 (default 2000)", from the runner's option table.
std::string Accepts(std::string_view option, bool withDefault = true)
{
    // The range is printed from Min and Max as they stand, so this phrase suits only options that
    // take a whole number.
    const OptionSpec& spec = Row(option);
    std::string text =
        "a whole number from " + std::to_string(spec.Min) + " to " + std::to_string(spec.Max);
    // A row without a default gives an empty text here, and the phrase then ends after the range.
    // Callers such as the jobs lines add in their own words what None means.
    const std::string fallback = OptionValues::DefaultText(spec);
    // The condition groups as (empty or not wanted), so either one is enough to leave the default
    // out. No full stop or line break is added, since callers continue the sentence.
    return fallback.empty() || !withDefault ? text : text + " (default " + fallback + ")";
}

// The arguments that World, run, sweep, find and experiment share, placed last in each but World,
// which adds graph_scale after them. The block brings its own indent and ends with a line break,
// so it can be appended to another block as it is.
std::string CommonArgs()
{
    // Accepts returns a std::string, which makes the whole chain a string concatenation; two
    // neighbouring literals need no plus, as the compiler joins them.
    return "    clock_start: int | None -- the virtual clock's start in seconds since 1970, " +
           Accepts("--clock-start") +
           "; None: now, as pelloria-sim without --clock-start.\n"
           "    frame: str | None -- the arena size: " +
           OptionValues::ChoiceList(Row("--frame")) + "; None: as pelloria-sim without --frame (" +
           OptionValues::DefaultText(Row("--frame")) +
           ").\n"
           "    seeding: str | None -- the world it starts from: " +
           OptionValues::ChoiceList(Row("--seeding")) +
           ", as pelloria-sim --seeding; None: first, unless a setting or frame is given, "
           "as in pelloria-sim.\n"
           "      A first seeding ignores three settings (help(pelloria) lists their values) "
           "and refuses them.\n"
           "    **settings: int -- settings by name, as pelloria-sim --set takes them "
           "(pbowl_limit=60 or **{\"pbowl-limit\": 60}).\n";
}

// progress=True's line: the runner's bar of `counted`, off by default.
std::string ProgressArg(std::string_view counted)
{
    // `counted` is the plural noun for what the bar advances by: "steps" for run(), "runs" for
    // sweep(), find() and experiment(). It is copied into a std::string because a string_view
    // cannot be added to a literal.
    return "    progress: bool -- pelloria-sim's progress bar of the " + std::string(counted) +
           " on sys.stderr, redrawn in\n"
           "      place; in a notebook, one line that updates. Off by default.\n";
}

// Kept apart from MeasureArgs because run() takes stop_when but neither metrics_from nor metrics.
std::string StopWhenArg()
{
    return "    stop_when: str | None -- end a run at the first step at which it holds, as "
           "pelloria-sim --stop-when:\n      " +
           OptionValues::ChoiceList(Row("--stop-when")) + "; None: every run takes its steps.\n";
}

// The summary's metrics: the names come from the runner's own table of them.
std::string MeasureArgs()
{
    // The stop_when lines are already included, so a text uses either this block or StopWhenArg;
    // with both, the argument would be described twice.
    return StopWhenArg() +
           "    metrics_from: int | None -- the first step that min, max, mean and the cycles "
           "count, " +
           Accepts("--metrics-from") +
           ", as\n"
           "      pelloria-sim --metrics-from.\n"
           "    metrics: str | list[str] | None -- the summary's metrics, as pelloria-sim "
           "--metrics: names from\n      " +
           SummaryMetrics::Names() + ", or '" + std::string(SummaryMetrics::ALL) +
           "'; None: the ten of each kind's final, min, max, mean and extinct_step,\n"
           "      and steps with stop_when. Their columns keep the summary's order.\n";
}

// One member's line in the module's help. Both views point at string literals, which live as long
// as the program, so nothing has to own the text.
struct Summary {
    std::string_view Name;
    std::string_view Line;
};

// The names are lookup keys and must match what the caller of Module passes, parentheses included:
// "run()" is found, "run" is not. The order of the rows has no effect on the help text. The size
// is given by hand, so it grows with each new row; a size too large would leave rows with empty
// names.
const std::array<Summary, 6> Summaries{{
    {"World", "one world to step, look at and draw."},
    {"run()", "the history of one run, as pelloria-sim --csv."},
    {"sweep()", "the summary of a sweep, as pelloria-sim --summary."},
    {"experiment()", "the summary and indices of a design, as pelloria-sim --design."},
    {"find()", "the summary and boxes of a search, as pelloria-sim --find."},
    {"calibrate()", "the posterior and generations of ABC-SMC, as pelloria-sim --calibrate."},
}};

// Writes one "name -- line" row for each member, in the order of `members` and not of the table. A
// name given twice is printed twice, and an empty list gives an empty text.
std::string MembersDoc(const std::vector<std::string>& members)
{
    std::string text;
    for (const std::string& name : members) {
        const auto* summary = std::find_if(Summaries.begin(), Summaries.end(),
                                           [&](const Summary& row) { return row.Name == name; });
        // A member without a row is a programming mistake, so it throws instead of vanishing from
        // the help. The reverse is not checked: a row whose name is not in `members` is just left
        // out.
        if (summary == Summaries.end()) {
            throw std::logic_error("ModuleDocs: no summary of " + name);
        }
        text += name + " -- " + std::string(summary->Line) + "\n";
    }
    return text;
}

} // namespace

// Takes the member names from its caller, so the help lists just those. The order is a general
// introduction, the members, the rules for errors and last the settings with their seedings, both
// of which SettingsHelp writes. A std::logic_error from MembersDoc passes through to the caller.
std::string ModuleDocs::Module(const std::vector<std::string>& members)
{
    return "Pelloria's predator-prey model in Python: the runner pelloria-sim's C++ model, with "
           "the\n"
           "same results byte for byte.\n"
           "\n" +
           MembersDoc(members) +
           "\n"
           "Bad names, values, ranges or combinations raise ValueError naming the argument;\n"
           "a wrong type raises TypeError; Ctrl-C raises KeyboardInterrupt.\n"
           "\n"
           "Each setting's default is the value that a reset seeds the world with.\n"
           "Settings (keyword arguments, also with underscores):\n" +
           SettingsHelp::Lines(4, 26) + "\n" + SettingsHelp::Seedings(0, "seeding");
}

// Unlike the other texts, this one carries its own signature line and the "--" line with a blank
// line after it, the marker by which CPython tells a signature from the docstring. It is therefore
// complete without Signed, which would add a second marker.
std::string ModuleDocs::World()
{
    // help() shows the signature line above the text.
    return "World(clock_start=None, frame=None, seeding=None, graph_scale=None, **settings)\n"
           "--\n"
           "\n"
           "A world seeded as pelloria-sim seeds it, on its virtual clock, and painted once as "
           "the\n"
           "window paints it after the seeding.\n"
           "\n" +
           CommonArgs() + "    graph_scale: int | None -- the graph's scale, " +
           OptionValues::ChoiceList(Row("--graph-scale")) +
           ", as pelloria-sim --graph-scale draws it; None: " +
           OptionValues::DefaultText(Row("--graph-scale")) + ".\n";
}

// The text starts with the bare call, the form that Signed reads. Its first ")" has to be the one
// that closes the argument list, so no default in the signature may contain a parenthesis.
std::string ModuleDocs::Run()
{
    // `steps` is required in this call, so its range is asked for with withDefault false: a
    // default would suggest that it may be left out. In sweep(), find() and experiment() steps may
    // be None, and there the default is shown.
    return "run(steps, clock_start=None, frame=None, seeding=None, every=None, progress=False, "
           "stop_when=None, **settings)\n"
           "    -> pandas.DataFrame | dict\n"
           "\n"
           "Runs the world for `steps` steps, as pelloria-sim --steps does, and returns its "
           "history:\n"
           "columns step, pbowls and cbowls (int64), one row for each step from 0 to steps, the\n"
           "numbers of pelloria-sim --csv; with every=K only the rows of step 0, every K-th step "
           "and\n"
           "the last step, as pelloria-sim --csv-every K writes them. A pandas DataFrame (with\n"
           "attrs['clock_start']) when pandas is installed, otherwise a dict of numpy arrays. The "
           "GIL\n"
           "is released meanwhile. A history larger than the computer's memory (48 bytes a row)\n"
           "raises MemoryError at once.\n"
           "\n"
           "    steps: int -- " +
           Accepts("--steps", false) + ".\n" +
           "    every: int | None -- the rows kept, of every K-th step, " + Accepts("--csv-every") +
           "; None: every step.\n" + ProgressArg("steps") + StopWhenArg() + CommonArgs();
}

// Only the arguments particular to a sweep are written out here; progress, measuring and common
// arguments follow as shared blocks. The signature is plain text that no table feeds, so a new
// keyword has to be added to it by hand as well as to a block.
std::string ModuleDocs::Sweep()
{
    return "sweep(axes, runs=None, steps=None, clock_start=None, jobs=None, frame=None, "
           "seeding=None, progress=False, stop_when=None, metrics_from=None, metrics=None, "
           "**settings)\n"
           "    -> pandas.DataFrame | dict\n"
           "\n"
           "Runs every combination of the swept values, each `runs` times with clock starts T, "
           "T+1,\n"
           "..., as pelloria-sim --sweep does, on C++ threads with the GIL released, and returns "
           "the\n"
           "summary with the columns, rows and order of --summary: the swept settings, replicate,\n"
           "clock_start, then pbowls_ and cbowls_ final, min, max, mean and extinct_step, or the\n"
           "metrics chosen; int64 but the means, periods and amplitudes (float64, NaN for none)\n"
           "and extinct_step (pandas' nullable Int64, <NA> when never; so are min and max with\n"
           "metrics_from). A pandas DataFrame when pandas is installed, otherwise a dict of numpy\n"
           "arrays, with those a numpy masked array.\n"
           "Ctrl-C stops every worker within a second and raises KeyboardInterrupt.\n"
           "\n"
           "    axes: dict[str, Iterable[int]] -- each swept setting and its values, e.g.\n"
           "      {\"pbowl-limit\": range(20, 101, 20), \"cbowl_speed\": [2, 4]}; the first varies "
           "slowest.\n"
           "      Each value is checked as it is taken, so a long or endless iterable stops at "
           "the\n"
           "      first value out of range, repeated, or past the limit of runs.\n"
           "    runs: int | None -- replicates of each combination, " +
           Accepts("--runs") + ".\n    steps: int | None -- steps of each run, " +
           Accepts("--steps") + ".\n    jobs: int | None -- worker threads, " + Accepts("--jobs") +
           "; None: one for each core.\n" + ProgressArg("runs") + MeasureArgs() + CommonArgs();
}

// The ranges of rounds, runs, steps, jobs and boxes_max come from the option table, but those of
// peel_alpha and min_mass are typed into the text, as Accepts words whole numbers only. Read in
// pairs, they say that peel_alpha lies below 0.5 and min_mass below 1, each with 0.05 for None. A
// change of those limits or defaults has to be repeated here.
std::string ModuleDocs::Find()
{
    return "find(outcome, vary, samples, rounds=None, runs=None, steps=None, clock_start=None, "
           "jobs=None, design_seed=None, peel_alpha=None, min_mass=None, boxes_max=None, "
           "frame=None, seeding=None, progress=False, stop_when=None, metrics_from=None, "
           "metrics=None, **settings)\n"
           "    -> tuple[pandas.DataFrame, pandas.DataFrame]\n"
           "\n"
           "Searches the ranges for the settings where an outcome holds, as pelloria-sim --find "
           "does,\n"
           "and returns (summary, boxes): --summary and --boxes for the same arguments, as "
           "pandas\n"
           "reads those files. Needs pandas. Ctrl-C stops every worker and raises "
           "KeyboardInterrupt.\n"
           "\n"
           "    outcome: str -- 'coexist', 'pbowls-only', 'cbowls-only', 'none', or "
           "'METRIC>=VALUE'\n"
           "      or 'METRIC<=VALUE' over a summary metric.\n"
           "    vary: dict[str, tuple[int, int]] -- each setting searched and its (lo, hi).\n"
           "    samples: int -- the rows of each round.\n"
           "    rounds: int | None -- rounds at most, " +
           Accepts("--rounds") + ".\n    runs: int | None -- runs of each row, " +
           Accepts("--runs") + ".\n    steps: int | None -- steps of each run, " +
           Accepts("--steps") + ".\n    jobs: int | None -- worker threads, " + Accepts("--jobs") +
           "; None: one for each core.\n"
           "    design_seed: int | None -- the search's own seed; None: the clock start.\n"
           "    peel_alpha, min_mass: float | None -- PRIM's peel and smallest box, above 0 "
           "and\n"
           "      below 0.5 and 1; None: 0.05.\n"
           "    boxes_max: int | None -- boxes at most, " +
           Accepts("--boxes-max") + ".\n" + ProgressArg("runs") + MeasureArgs() + CommonArgs();
}

// The one text made wholly of literals, so no change in the tables reaches it. CommonArgs and
// MeasureArgs are not used because they would describe frame, seeding, stop_when and metrics,
// which this signature does not have.
std::string ModuleDocs::Calibrate()
{
    // For runs, steps, metrics_from, clock_start and jobs the text points to experiment(), so
    // Experiment must go on describing all five; it gets metrics_from through MeasureArgs and
    // clock_start through CommonArgs.
    return "calibrate(observed, vary, targets, particles=None, generations=None, "
           "min_acceptance=None, runs=None, steps=None, metrics_from=None, clock_start=None, "
           "jobs=None, seed=None, progress=False, **settings)\n"
           "    -> tuple[pandas.DataFrame | dict, pandas.DataFrame | dict]\n"
           "\n"
           "Finds the settings of vary that reproduce what was observed, by ABC-SMC as "
           "pelloria-sim\n"
           "--calibrate does, on C++ threads with the GIL released, and returns (posterior, "
           "generations):\n"
           "the frames of --posterior and --generations-out for the same arguments.\n"
           "Ctrl-C stops every worker within a second and raises KeyboardInterrupt.\n"
           "\n"
           "    observed: pandas.DataFrame | dict -- a history (step, pbowls, cbowls, as run() "
           "returns\n"
           "      it, or its counts at fewer steps), measured as the runs are, or a dict of "
           "target\n"
           "      values named as the summary's metrics (None for one the observation lacks).\n"
           "    vary: dict[str, tuple[int, int]] -- each setting fitted and its (lo, hi), the "
           "uniform prior.\n"
           "    targets: list[str] | str -- the summary's metrics compared, each scaled by its "
           "median\n"
           "      absolute deviation over the first generation; a run that lacks one the "
           "observation\n"
           "      has, or has one it lacks, is never accepted.\n"
           "    particles, generations, min_acceptance -- --particles, --generations, "
           "--min-acceptance.\n"
           "    runs, steps, metrics_from, clock_start, jobs -- as in experiment(); seed is "
           "--design-seed,\n"
           "      by default the clock start.\n"
           "    progress: bool -- a bar of the generations on sys.stderr.\n"
           "    **settings -- the settings held fixed, as in run().\n";
}

// The design names come from DesignMethodList, so a new method appears there by itself. The
// remarks on which method takes levels, second_order or samples are fixed prose and need changing
// by hand with it.
std::string ModuleDocs::Experiment()
{
    return "experiment(design, vary=None, samples=None, runs=None, steps=None, clock_start=None, "
           "jobs=None, levels=None, second_order=False, design_seed=None, bootstrap=None, "
           "frame=None, seeding=None, progress=False, stop_when=None, metrics_from=None, "
           "metrics=None, **settings)\n"
           "    -> tuple[pandas.DataFrame | dict, pandas.DataFrame | dict | None]\n"
           "\n"
           "Runs a design, as pelloria-sim --design does, on C++ threads with the GIL released, "
           "and\n"
           "returns (summary, indices): the frames of --summary and --indices for the same "
           "arguments.\n"
           "indices is None for a design that has none to give, for which the runner refuses "
           "--indices.\n"
           "An argument that the design's method does not take (levels but for morris, "
           "second_order\n"
           "but for sobol, samples for a DataFrame) raises ValueError, as the runner refuses "
           "its option.\n"
           "Ctrl-C stops every worker within a second and raises KeyboardInterrupt.\n"
           "\n"
           "    design: str | pandas.DataFrame -- " +
           DesignMethodList("'") +
           ", or a DataFrame of setting values, one\n"
           "      column per setting (named with '-' or '_') and one row per design row, its "
           "values\n"
           "      whole numbers, as ints or as floats (40.0). A mistake names the column and the "
           "row,\n"
           "      counted from 0 as the summary's row column counts.\n"
           "    vary: dict[str, tuple[int, int]] | None -- each varied setting and its (lo, hi); "
           "None\n"
           "      for a DataFrame design.\n"
           "    samples: int | None -- lhs rows, sobol base points (a power of two) or morris\n"
           "      trajectories; None for a DataFrame design.\n"
           "    runs: int | None -- runs of each design row, " +
           Accepts("--runs") + ".\n    steps: int | None -- steps of each run, " +
           Accepts("--steps") + ".\n    jobs: int | None -- worker threads, " + Accepts("--jobs") +
           "; None: one for each core.\n"
           "    levels: int | None -- morris's levels, an even number, " +
           Accepts("--levels") +
           ".\n"
           "    second_order: bool -- sobol's second-order rows and indices.\n"
           "    design_seed: int | None -- the design's own seed (a DataFrame's: the "
           "bootstrap's);\n"
           "      None: the clock start.\n"
           "    bootstrap: int | None -- resamples of the indices' confidence intervals, " +
           Accepts("--bootstrap") + ".\n" + ProgressArg("runs") + MeasureArgs() + CommonArgs();
}

// Turns a text that starts with its call into one with a signature line, the "--" marker and then
// the whole text again. For "run(steps)\n..." the first line is "run(steps)", or "run(self,
// steps)" for a method.
std::string ModuleDocs::Signed(const std::string& doc, bool method)
{
    // Cuts after the first ")", so the "-> ..." line that follows stays out of the signature and
    // remains in the text below the marker.
    std::string call = doc.substr(0, doc.find(')') + 1);
    if (method) {
        const std::size_t open = call.find('(') + 1;
        // The character after "(" tells whether arguments follow: "f()" becomes "f(self)" without
        // a comma, "f(x)" becomes "f(self, x)".
        call.insert(open, call[open] == ')' ? "self" : "self, ");
    }
    // `doc` is added uncut, so its own call line with the return type still shows below the
    // signature.
    return call + "\n--\n\n" + doc;
}

} // namespace pelloria
