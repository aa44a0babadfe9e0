// SPDX-License-Identifier: MIT
#include "python/WorldClass.h"

#include "formats/StateJson.h"
#include "modules/png/libpng/PngEncoder.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "options/SettingsHelp.h"
#include "python/KeywordArguments.h"
#include "python/ModuleDocs.h"
#include "python/PythonWorld.h"
#include "python/WorldArrays.h"

#include <pybind11/numpy.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace py = pybind11;

namespace pelloria {

namespace {

// Exposes PythonWorld to Python as the class World, mostly through small lambdas that convert
// between Python objects and the world. Arguments arrive as raw handles and pass through
// KeywordArguments before the world sees them. Results are built afresh on each call: the arrays
// by WorldArrays, the state by way of JSON text, and the picture as a copy of the pixels, so an
// array already handed out does not follow later steps. Among the calls that return data, picture
// is the one that can also change the world, since a given graph scale is set before the pixels
// are read.
py::array Picture(PythonWorld& world, py::handle graphScale)
{
    if (const std::optional<std::int32_t> scale = KeywordArguments::GraphScale(graphScale)) {
        world.SetGraphScale(*scale);
    }
    const RasterImage& image = world.Picture().Pixels();
    // The shape is rows first, then columns, then three colour bytes, packed without padding in
    // numpy's default C order.
    py::array_t<std::uint8_t> out({static_cast<py::ssize_t>(image.Height()),
                                   static_cast<py::ssize_t>(image.Width()), py::ssize_t{3}});
    // One copy serves for all rows because both sides are taken to have the same layout: Stride()
    // must equal 3 * Width(). An image 10 wide and 4 high then fills exactly 4 * 30 = 120 bytes; a
    // padded stride would overrun the array and need a copy row by row.
    std::memcpy(out.mutable_data(), image.Data(),
                image.Stride() * static_cast<std::size_t>(image.Height()));
    return out;
}

} // namespace

void WorldClass::Define(py::module_& module)
{
    // pybind11 copies docstrings while it defines the class and its methods, so the c_str() of a
    // temporary string is enough here and below.
    py::class_<PythonWorld>(module, "World", ModuleDocs::World().c_str())
        .def(py::init([](py::handle clockStart, py::handle frame, py::handle seeding,
                         py::handle graphScale, const py::kwargs& settings) {
                 // The unique_ptr matches pybind11's default holder, so the Python object owns the
                 // world and frees it. The default of --steps is dereferenced without a check: the
                 // option must stay in the table for PROGRAM_SIM and keep a default. The graph
                 // scale is converted apart from the other arguments because it is not part of the
                 // run's start.
                 return std::make_unique<PythonWorld>(
                     KeywordArguments::Start(clockStart, frame, seeding, settings,
                                             *OptionTable::Find("--steps", PROGRAM_SIM)->Default),
                     KeywordArguments::GraphScale(graphScale));
             }),
             py::arg("clock_start") = py::none(), py::arg("frame") = py::none(),
             py::arg("seeding") = py::none(), py::arg("graph_scale") = py::none(),
             "__init__(self, clock_start=None, frame=None, seeding=None, graph_scale=None, "
             "**settings)\n--\n\n"
             "Seeds the World; help(World) tells how.")
        .def(
            "step",
            [](PythonWorld& world, py::handle n) {
                // The upper limit is what remains of the total, not a limit for each call: after
                // 30 steps, n may be at most MAX_STEPS - 30. The number is converted before Step
                // is entered, so a rejected n runs no step.
                world.Step(KeywordArguments::Number(n, "n", 0,
                                                    OptionValues::MAX_STEPS - world.StepsDone()));
            },
            py::arg("n") = 1,
            ModuleDocs::Signed(
                "step(n=1) -> None\n\nRuns n steps (n: int, 0 up to " +
                    std::to_string(OptionValues::MAX_STEPS) +
                    " steps in all), each followed by its paint as in pelloria-sim, so that the "
                    "CBOWLs age as there.\nCtrl-C stops it after a whole step (KeyboardInterrupt); "
                    "the world stays usable.\nThe GIL is released meanwhile; until it returns, "
                    "other threads' use of this World raises RuntimeError.",
                true)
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
                // Both numbers are counted when the property is read, and the tuple keeps them as
                // they were then.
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
                // The world is written as JSON text and read back by Python's own json module, so
                // the dict holds plain Python values, shares nothing with the world and follows
                // StateJson without a second list of fields here.
                return py::module_::import("json").attr("loads")(
                    StateJson::Text(world.World(), world.SeedingGiven()));
            },
            ModuleDocs::Signed(
                "state() -> dict\n\nThe world as pelloria-sim --state writes it, parsed.", true)
                .c_str())
        .def(
            "picture", &Picture, py::arg("graph_scale") = py::none(),
            ModuleDocs::Signed(
                "picture(graph_scale=None) -> numpy.ndarray\n\nWhat the window shows now, as "
                "pelloria-sim --png draws it: uint8, shape (height, width, 3), RGB.\nA graph_scale "
                "changes the scale first, as the window's graph-scale command does: the scale "
                "strip is drawn again at once, the rest of the graph from the next step on, and "
                "the World keeps it.",
                true)
                .c_str())
        .def(
            "_repr_png_",
            [](const PythonWorld& world) {
                // The py::bytes wrapper is needed because pybind11 would decode a returned
                // std::string as UTF-8 text, which PNG data is not. The world is const here, so
                // showing it leaves its graph scale alone.
                return py::bytes(PngEncoder::Encode(world.Picture().Pixels()));
            },
            ModuleDocs::Signed("_repr_png_() -> bytes\n\nThe picture as PNG bytes, for Jupyter.",
                               true)
                .c_str())
        .def(
            "__repr__",
            [](const PythonWorld& world) {
                return "<pelloria.World step " + std::to_string(world.World().StepCount) + ": " +
                       std::to_string(world.World().CountLivingPBowls()) + " PBOWLs, " +
                       std::to_string(world.World().CountLivingCBowls()) + " CBOWLs, " +
                       SettingsHelp::SeedingName(world.Seeding()) + ">";
            },
            ModuleDocs::Signed("__repr__() -> str\n\nThe step, the living of each kind and the "
                               "seeding, with the CBOWL values of a first one.",
                               true)
                .c_str());
}

} // namespace pelloria
