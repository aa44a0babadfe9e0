// SPDX-License-Identifier: MIT
#include "Version.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/StateJson.h"
#include "model/SettingTable.h"
#include "modules/png/libpng/PngEncoder.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "python/ColumnTable.h"
#include "python/HistoryColumns.h"
#include "python/InterruptibleCall.h"
#include "python/KeywordArguments.h"
#include "python/KeywordSpelling.h"
#include "python/PythonWorld.h"
#include "python/WorldArrays.h"
#include "run/RunCancelled.h"
#include "sweep/SweepCall.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace py = pybind11;
using namespace pelloria;

namespace {

// "a whole number from 0 to 2147483647 (default 2000)", from the runner's option table.
std::string Accepts(std::string_view option, bool withDefault = true)
{
    const OptionSpec& spec = *OptionTable::Find(option, PROGRAM_SIM);
    std::string text =
        "a whole number from " + std::to_string(spec.Min) + " to " + std::to_string(spec.Max);
    const std::string fallback = OptionValues::DefaultText(spec);
    return fallback.empty() || !withDefault ? text : text + " (default " + fallback + ")";
}

std::string SettingsDoc()
{
    std::string text;
    for (const SettingSpec& spec : SettingTable::All()) {
        std::string name = "    " + std::string(spec.Name);
        name.resize(26, ' ');
        text += name + spec.Describe() + "\n";
    }
    return text;
}

std::string CommonArgs()
{
    return "    clock_start: int | None -- the virtual clock's start in seconds since 1970, " +
           Accepts("--clock-start") +
           "; None: now, as pelloria-sim without --clock-start.\n"
           "    frame: str | None -- the arena size: " +
           OptionValues::ChoiceList(*OptionTable::Find("--frame", PROGRAM_SIM)) +
           "; None: as pelloria-sim without --frame (" +
           OptionValues::DefaultText(*OptionTable::Find("--frame", PROGRAM_SIM)) +
           ").\n"
           "    **settings: int -- settings by name, as pelloria-sim --set takes them "
           "(pbowl_limit=60 or **{\"pbowl-limit\": 60}).\n"
           "      Any setting or frame seeds the world as a reset does, as in pelloria-sim.\n";
}

std::string ModuleDoc()
{
    return "Pelloria's predator-prey model in Python: the runner pelloria-sim's C++ model, with "
           "the\n"
           "same results byte for byte.\n"
           "\n"
           "World -- one world to step, look at and draw.\n"
           "run() -- the history of one run, as pelloria-sim --csv.\n"
           "sweep() -- the summary of a sweep, as pelloria-sim --summary.\n"
           "\n"
           "Bad names, values, ranges or combinations raise ValueError naming the argument;\n"
           "a wrong type raises TypeError; Ctrl-C raises KeyboardInterrupt.\n"
           "\n"
           "Settings (keyword arguments, also with underscores):\n" +
           SettingsDoc();
}

std::string WorldDoc()
{
    return "World(clock_start=None, frame=None, graph_scale=None, **settings)\n"
           "\n"
           "A world seeded as pelloria-sim seeds it, on its virtual clock, and painted once as "
           "the\n"
           "window paints it after the seeding.\n"
           "\n" +
           CommonArgs() + "    graph_scale: int | None -- the graph's scale, " +
           OptionValues::ChoiceList(*OptionTable::Find("--graph-scale", PROGRAM_SIM)) +
           ", as pelloria-sim --graph-scale draws it; None: " +
           OptionValues::DefaultText(*OptionTable::Find("--graph-scale", PROGRAM_SIM)) + ".\n";
}

std::string RunDoc()
{
    return "run(steps, clock_start=None, frame=None, **settings) -> pandas.DataFrame | dict\n"
           "\n"
           "Runs the world for `steps` steps, as pelloria-sim --steps does, and returns its "
           "history:\n"
           "columns step, pbowls and cbowls (int64), one row for each step from 0 to steps, the\n"
           "numbers of pelloria-sim --csv. A pandas DataFrame (with attrs['clock_start']) when\n"
           "pandas is installed, otherwise a dict of numpy arrays. The GIL is released meanwhile.\n"
           "A history larger than the computer's memory (48 bytes a step) raises MemoryError "
           "at once.\n"
           "\n"
           "    steps: int -- " +
           Accepts("--steps", false) + ".\n" + CommonArgs();
}

std::string SweepDoc()
{
    return "sweep(axes, runs=None, steps=None, clock_start=None, jobs=None, frame=None, "
           "**settings)\n"
           "    -> pandas.DataFrame | dict\n"
           "\n"
           "Runs every combination of the swept values, each `runs` times with clock starts T, "
           "T+1,\n"
           "..., as pelloria-sim --sweep does, on C++ threads with the GIL released, and returns "
           "the\n"
           "summary with the columns, rows and order of --summary: the swept settings, replicate,\n"
           "clock_start, then pbowls_ and cbowls_ final, min, max, mean and extinct_step; int64\n"
           "but the means (float64) and extinct_step (pandas' nullable Int64, <NA> when never).\n"
           "A pandas DataFrame when pandas is installed, otherwise a dict of numpy arrays, with\n"
           "extinct_step a numpy masked array.\n"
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
           "; None: one for each core.\n" + CommonArgs();
}

// The columns of a run's history and the table made of them: three int64 columns,
// and pandas copies them into a block of its own.
constexpr std::int64_t HistoryBytesPerStep = 2 * 3 * 8;

std::string GiB(double bytes)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f GiB", bytes / (1024.0 * 1024.0 * 1024.0));
    return text.data();
}

// A history that cannot fit in the computer's memory is refused before the run,
// not found out by the kernel once the run has filled the memory.
void RefuseHistoryPastMemory(std::int64_t steps)
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return;
    }
    const double memory = static_cast<double>(pages) * static_cast<double>(pageSize);
    const double needed = static_cast<double>(steps + 1) * HistoryBytesPerStep;
    if (needed > memory) {
        const auto fits = static_cast<std::int64_t>(memory / HistoryBytesPerStep) - 1;
        PyErr_SetString(PyExc_MemoryError, ("run: the history of " + std::to_string(steps) +
                                            " steps takes " + GiB(needed) + ", more than the " +
                                            GiB(memory) + " of memory of this computer; at most " +
                                            std::to_string(fits) + " steps fit")
                                               .c_str());
        throw py::error_already_set();
    }
}

py::object Run(py::handle steps, py::handle clockStart, py::handle frame,
               const py::kwargs& settings)
{
    const std::int64_t length = *KeywordArguments::Number("--steps", steps, "steps");
    const RunConfig config = KeywordArguments::Start(clockStart, frame, settings, length);
    RefuseHistoryPastMemory(config.Steps);
    HistoryColumns history(config.Steps);
    InterruptibleCall::Run([&](const std::atomic<bool>& stop) {
        SimulationRun run(config);
        const std::array<RunObserver*, 1> observers{&history};
        run.Run(observers, nullptr, [&stop](std::int64_t) {
            if (stop.load()) {
                throw RunCancelled();
            }
        });
    });
    py::object result = std::move(history).ToPython();
    if (py::hasattr(result, "attrs")) {
        result.attr("attrs")["clock_start"] = config.ClockStart;
    }
    return result;
}

std::int64_t Workers(py::handle jobs)
{
    return KeywordArguments::Number("--jobs", jobs, "jobs").value_or(SweepCall::DefaultJobs());
}

// Runs the call's runs with the GIL released.
void RunAll(SweepCall& call, std::int64_t jobs)
{
    InterruptibleCall::Run([&](const std::atomic<bool>& stop) { call.Run(jobs, &stop); });
}

py::object Sweep(py::handle axes, py::handle runs, py::handle steps, py::handle clockStart,
                 py::handle jobs, py::handle frame, const py::kwargs& settings)
{
    if (!py::isinstance<py::dict>(axes)) {
        throw py::type_error("axes must be a dict of setting names and their values, not " +
                             std::string(py::str(py::type::handle_of(axes).attr("__name__"))));
    }
    const RunConfig base = KeywordArguments::Start(
        clockStart, frame, settings, *KeywordArguments::Number("--steps", steps, "steps"));
    const std::int64_t replicates = *KeywordArguments::Number("--runs", runs, "runs");
    const std::int64_t workers = Workers(jobs);
    SweepCall call(
        KeywordArguments::Axes(py::reinterpret_borrow<py::dict>(axes), replicates, base.Settings),
        replicates, base);
    RunAll(call, workers);
    return ColumnTable::FromSummary(call.Summary()).ToPython();
}

std::string ExperimentDoc()
{
    return "experiment(design, vary, samples, runs=1, steps=None, clock_start=None, jobs=None, "
           "levels=4, second_order=False, design_seed=None, **settings)\n"
           "    -> tuple[pandas.DataFrame | dict, pandas.DataFrame | dict | None]\n"
           "\n"
           "Runs a design, as pelloria-sim --design does, on C++ threads with the GIL released, "
           "and\n"
           "returns (summary, indices): the frames of --summary and --indices for the same "
           "arguments.\n"
           "indices is None for a design given as a DataFrame, which gets no indices.\n"
           "Ctrl-C stops every worker within a second and raises KeyboardInterrupt.\n"
           "\n"
           "    design: str | pandas.DataFrame -- 'lhs', 'sobol' or 'morris', or a DataFrame of "
           "setting\n"
           "      values, one column per setting and one row per design row.\n"
           "    vary: dict[str, tuple[int, int]] -- each varied setting and its (lo, hi); empty "
           "for a\n"
           "      DataFrame design.\n"
           "    samples: int | None -- lhs rows, sobol base points (a power of two) or morris\n"
           "      trajectories; None for a DataFrame design.\n"
           "    runs: int -- runs of each design row, " +
           Accepts("--runs") + ".\n    steps: int | None -- steps of each run, " +
           Accepts("--steps") + ".\n    jobs: int | None -- worker threads, " + Accepts("--jobs") +
           "; None: one for each core.\n"
           "    levels: int -- morris's levels, an even number.\n"
           "    second_order: bool -- sobol's second-order rows and indices.\n"
           "    design_seed: int | None -- the design's own seed; None: the clock start.\n" +
           CommonArgs();
}

// The design a DataFrame holds: its CSV text read as a design file is, so that its
// columns and values are checked alike.
Design FrameDesign(py::handle frame, py::handle vary, py::handle samples, py::handle levels,
                   py::handle secondOrder, py::handle designSeed, std::int64_t replicates)
{
    if (py::len(vary) != 0) {
        throw py::value_error("vary must be empty for a DataFrame design: its columns name "
                              "the settings");
    }
    const std::pair<const char*, bool> unused[] = {
        {"samples", !samples.is_none()},
        {"levels", !py::int_(*OptionTable::Find("--levels", PROGRAM_SIM)->Default).equal(levels)},
        {"second_order", py::cast<bool>(secondOrder)},
        {"design_seed", !designSeed.is_none()}};
    for (const auto& [keyword, given] : unused) {
        if (given) {
            throw py::value_error(std::string(keyword) +
                                  " cannot be used with a DataFrame design; its rows are the "
                                  "design");
        }
    }
    return SweepCall::Parse("design", py::str(frame.attr("to_csv")(py::arg("index") = false)),
                            OptionValues::MAX_RUNS / replicates);
}

Design GeneratedDesign(py::handle design, py::handle vary, py::handle samples, py::handle levels,
                       py::handle secondOrder, py::handle designSeed, const RunConfig& base,
                       std::int64_t replicates)
{
    const std::string method = KeywordArguments::Text(design, "design");
    const std::optional<DesignMethod> found = GeneratedMethod(method);
    if (!found) {
        throw py::value_error("design=" + std::string(py::repr(design)) + " is not " +
                              DesignMethodList("'") + " or a pandas DataFrame");
    }
    DesignSpec spec;
    spec.Method = *found;
    spec.Vary = KeywordArguments::Vary(py::reinterpret_borrow<py::dict>(vary), base.Settings);
    // The arguments given, as the runner's options they stand for.
    std::vector<std::string_view> given;
    if (const std::optional<std::int64_t> size =
            KeywordArguments::Number("--samples", samples, "samples")) {
        spec.Samples = *size;
        given.push_back("--samples");
    }
    spec.Levels =
        static_cast<std::int32_t>(*KeywordArguments::Number("--levels", levels, "levels"));
    if (spec.Levels != *OptionTable::Find("--levels", PROGRAM_SIM)->Default) {
        given.push_back("--levels");
    }
    spec.SecondOrder = py::cast<bool>(secondOrder);
    if (spec.SecondOrder) {
        given.push_back("--second-order");
    }
    spec.Seed = static_cast<std::uint64_t>(
        KeywordArguments::Number("--design-seed", designSeed, "design_seed")
            .value_or(base.ClockStart));
    spec.Bootstrap =
        static_cast<std::int32_t>(*OptionTable::Find("--bootstrap", PROGRAM_SIM)->Default);
    return SweepCall::Build(spec, given, replicates, KeywordSpelling());
}

py::object RunExperiment(py::handle design, py::handle vary, py::handle samples, py::handle runs,
                         py::handle steps, py::handle clockStart, py::handle jobs,
                         py::handle levels, py::handle secondOrder, py::handle designSeed,
                         const py::kwargs& settings)
{
    const bool frame = py::hasattr(design, "to_csv");
    if (!py::isinstance<py::dict>(vary)) {
        throw py::type_error("vary must be a dict of setting names and (lo, hi), not " +
                             std::string(py::str(py::type::handle_of(vary).attr("__name__"))));
    }
    const RunConfig base = KeywordArguments::Start(
        clockStart, py::none(), settings, *KeywordArguments::Number("--steps", steps, "steps"));
    const std::int64_t replicates = *KeywordArguments::Number("--runs", runs, "runs");
    const std::int64_t workers = Workers(jobs);
    Design rows;
    if (frame) {
        rows = FrameDesign(design, vary, samples, levels, secondOrder, designSeed, replicates);
        for (const VariedSetting& varied : rows.Spec.Vary) {
            for (const SettingValue& set : base.Settings) {
                if (set.Setting->Name == varied.Name) {
                    throw py::value_error("design: the column '" + varied.Name +
                                          "' is also given as a keyword argument");
                }
            }
        }
    } else {
        rows = GeneratedDesign(design, vary, samples, levels, secondOrder, designSeed, base,
                               replicates);
    }
    SweepCall call(std::move(rows), replicates, base);
    RunAll(call, workers);
    py::object indices = py::none();
    if (!frame) {
        std::vector<std::string> warnings;
        const IndexTable table = call.Indices(warnings);
        for (const std::string& warning : warnings) {
            if (PyErr_WarnEx(PyExc_RuntimeWarning, warning.c_str(), 1) != 0) {
                throw py::error_already_set();
            }
        }
        indices = ColumnTable::FromIndices(table).ToPython();
    }
    return py::make_tuple(ColumnTable::FromSummary(call.Summary()).ToPython(), indices);
}

py::array Picture(PythonWorld& world, py::handle graphScale)
{
    if (const std::optional<std::int32_t> scale = KeywordArguments::GraphScale(graphScale)) {
        world.SetGraphScale(*scale);
    }
    const RasterImage& image = world.Picture().Pixels();
    py::array_t<std::uint8_t> out({static_cast<py::ssize_t>(image.Height()),
                                   static_cast<py::ssize_t>(image.Width()), py::ssize_t{3}});
    std::memcpy(out.mutable_data(), image.Data(),
                image.Stride() * static_cast<std::size_t>(image.Height()));
    return out;
}

} // namespace

PYBIND11_MODULE(pelloria, m)
{
    // Each docstring opens with the call as Python users write it.
    py::options options;
    options.disable_function_signatures();
    m.doc() = ModuleDoc();
    m.attr("__version__") = PELLORIA_VERSION;

    py::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const CliError& bad) {
            // On one line, as the runner prints it.
            PyErr_SetString(PyExc_ValueError, Printable(bad.what()).c_str());
        }
    });

    py::class_<PythonWorld>(m, "World", WorldDoc().c_str())
        .def(py::init([](py::handle clockStart, py::handle frame, py::handle graphScale,
                         const py::kwargs& settings) {
                 return std::make_unique<PythonWorld>(
                     KeywordArguments::Start(clockStart, frame, settings,
                                             *OptionTable::Find("--steps", PROGRAM_SIM)->Default),
                     KeywordArguments::GraphScale(graphScale));
             }),
             py::arg("clock_start") = py::none(), py::arg("frame") = py::none(),
             py::arg("graph_scale") = py::none(),
             "World(clock_start=None, frame=None, graph_scale=None, **settings)")
        .def(
            "step",
            [](PythonWorld& world, py::handle n) {
                world.Step(KeywordArguments::Number(n, "n", 0,
                                                    OptionValues::MAX_STEPS - world.StepsDone()));
            },
            py::arg("n") = 1,
            ("step(n=1) -> None\n\nRuns n steps (n: int, 0 up to " +
             std::to_string(OptionValues::MAX_STEPS) +
             " steps in all), each followed by its paint as in pelloria-sim, so that the "
             "CBOWLs age as there.\nCtrl-C stops it after a whole step (KeyboardInterrupt); "
             "the world stays usable.\nThe GIL is released meanwhile; until it returns, "
             "other threads' use of this World raises RuntimeError.")
                .c_str())
        .def_property_readonly(
            "step_count", [](const PythonWorld& world) { return world.World().StepCount; },
            "int -- the steps run since the seeding.")
        .def_property_readonly(
            "clock_start", &PythonWorld::ClockStart,
            "int -- the virtual clock's start, in seconds since 1970 (given or taken at the "
            "start).")
        .def_property_readonly(
            "counts",
            [](const PythonWorld& world) {
                return py::make_tuple(world.World().CountLivingPBowls(),
                                      world.World().CountLivingCBowls());
            },
            "tuple[int, int] -- the living (pbowls, cbowls).")
        .def_property_readonly(
            "pbowls", [](const PythonWorld& world) { return WorldArrays::PBowls(world.World()); },
            "numpy structured array (int32 fields slot, x, y, vx, vy, breed_period, "
            "breed_counter) -- the living PBOWLs in slot order, as in state().")
        .def_property_readonly(
            "cbowls", [](const PythonWorld& world) { return WorldArrays::CBowls(world.World()); },
            "numpy structured array (int32 fields slot, x, y, vx, vy, life, reset_life, "
            "life_gain, breed_life) -- the living CBOWLs in slot order, as in state().")
        .def_property_readonly(
            "history", [](const PythonWorld& world) { return WorldArrays::History(world.World()); },
            "numpy structured array (int32 fields pbowls, cbowls) -- the history the graph "
            "shows, as state()['history'].")
        .def(
            "state",
            [](const PythonWorld& world) {
                return py::module_::import("json").attr("loads")(StateJson::Text(world.World()));
            },
            "state() -> dict\n\nThe world as pelloria-sim --state writes it, parsed.")
        .def("picture", &Picture, py::arg("graph_scale") = py::none(),
             "picture(graph_scale=None) -> numpy.ndarray\n\nWhat the window shows now, as "
             "pelloria-sim --png draws it: uint8, shape (height, width, 3), RGB.\nA graph_scale "
             "changes the scale first, as the window's graph-scale command does: the scale "
             "strip is drawn again at once, the rest of the graph from the next step on, and "
             "the World keeps it.")
        .def(
            "_repr_png_",
            [](const PythonWorld& world) {
                return py::bytes(PngEncoder::Encode(world.Picture().Pixels()));
            },
            "The picture as PNG bytes, for Jupyter.")
        .def("__repr__", [](const PythonWorld& world) {
            return "<pelloria.World step " + std::to_string(world.World().StepCount) + ": " +
                   std::to_string(world.World().CountLivingPBowls()) + " PBOWLs, " +
                   std::to_string(world.World().CountLivingCBowls()) + " CBOWLs>";
        });

    m.def("run", &Run, py::arg("steps"), py::arg("clock_start") = py::none(),
          py::arg("frame") = py::none(), RunDoc().c_str());
    m.def("sweep", &Sweep, py::arg("axes"), py::arg("runs") = py::none(),
          py::arg("steps") = py::none(), py::arg("clock_start") = py::none(),
          py::arg("jobs") = py::none(), py::arg("frame") = py::none(), SweepDoc().c_str());
    m.def("experiment", &RunExperiment, py::arg("design"), py::arg("vary"), py::arg("samples"),
          py::arg("runs") = 1, py::arg("steps") = py::none(), py::arg("clock_start") = py::none(),
          py::arg("jobs") = py::none(), py::arg("levels") = 4, py::arg("second_order") = false,
          py::arg("design_seed") = py::none(), ExperimentDoc().c_str());
}
