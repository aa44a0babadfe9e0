// SPDX-License-Identifier: MIT
#include "Version.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "python/ModuleDocs.h"
#include "python/ModuleFunction.h"
#include "python/PythonCalibrate.h"
#include "python/PythonExperiment.h"
#include "python/PythonFind.h"
#include "python/PythonRun.h"
#include "python/PythonSweep.h"
#include "python/WorldClass.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <exception>
#include <string>
#include <vector>

namespace py = pybind11;
using namespace pelloria;

namespace {

// The module's public names in the order they were added: a class's as it is, a
// function's with "()".
std::vector<std::string> Members(const py::module_& module)
{
    std::vector<std::string> names;
    // A dict keeps the order of insertion, so the names come out in the order the module gained
    // them. reinterpret_borrow takes a reference of its own, which holds the dict for the whole
    // loop.
    for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(module.attr("__dict__"))) {
        std::string name = py::str(key);
        // Leaves out __version__ and the names Python itself puts in a module, such as __name__
        // and __doc__.
        if (name.front() != '_') {
            // A class "World" stays "World" and a function "run" becomes "run()". Whatever is not
            // a type gets the parentheses, so a public constant would be listed as a call too.
            names.push_back(PyType_Check(value.ptr()) != 0 ? name : name + "()");
        }
    }
    return names;
}

} // namespace

// The body runs with the GIL held when the module is first imported. Its order matters: the
// options come before the functions they act on, and the docstring is made from what the steps
// before it have added.
PYBIND11_MODULE(pelloria, m)
{
    // Each docstring opens with the call as Python users write it.
    py::options options;
    // Without this pybind11 would put a signature of its own above each docstring. The setting
    // lasts as long as `options` does, so that object has to stay in scope while the functions
    // below are made.
    options.disable_function_signatures();
    m.attr("__version__") = PELLORIA_VERSION;
    // numpy's array API is looked up once, on the first array made, under a static
    // local's guard. Two threads making their first arrays at once would deadlock
    // there: one holds the guard while numpy's import waits for the GIL the other
    // holds. So it is looked up now, while the import of this module holds the GIL.
    py::detail::npy_api::get();

    // Only a CliError is turned into a ValueError here. Another exception leaves the lambda as it
    // was rethrown, and pybind11 hands it to the translators registered earlier, its own among
    // them.
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            // Rethrowing a null exception_ptr is undefined, hence the test.
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const CliError& bad) {
            // On one line, as the runner prints it.
            PyErr_SetString(PyExc_ValueError, Printable(bad.what()).c_str());
        }
    });

    // Comes before the functions, so what it adds to the module also stands before them in the
    // list Members gives.
    WorldClass::Define(m);

    // The py::arg list decides what a call accepts, while the signature help() shows is cut from
    // the docstring. A parameter added, renamed or given another default here has to change in
    // ModuleDocs::Run as well. `steps` has no default and so must be given.
    ModuleFunction::Add(
        m, "run",
        py::cpp_function(&PythonRun::Call, py::name("run"), py::arg("steps"),
                         py::arg("clock_start") = py::none(), py::arg("frame") = py::none(),
                         py::arg("seeding") = py::none(), py::arg("every") = py::none(),
                         py::arg("progress") = false, py::arg("stop_when") = py::none()),
        ModuleDocs::Signed(ModuleDocs::Run()));
    // pybind11 pairs the py::arg entries with the parameters of Call by position. The compiler
    // notices a wrong number of them but not a wrong order, which would pass one keyword's value
    // as another's.
    ModuleFunction::Add(
        m, "sweep",
        py::cpp_function(&PythonSweep::Call, py::name("sweep"), py::arg("axes"),
                         py::arg("runs") = py::none(), py::arg("steps") = py::none(),
                         py::arg("clock_start") = py::none(), py::arg("jobs") = py::none(),
                         py::arg("frame") = py::none(), py::arg("seeding") = py::none(),
                         py::arg("progress") = false, py::arg("stop_when") = py::none(),
                         py::arg("metrics_from") = py::none(), py::arg("metrics") = py::none()),
        ModuleDocs::Signed(ModuleDocs::Sweep()));
    // The runner's options default to None, which stands for the option left out:
    // its default, and not given to the design's rules.
    ModuleFunction::Add(
        m, "experiment",
        py::cpp_function(
            [](py::handle design, py::handle vary, py::handle samples, py::handle runs,
               py::handle steps, py::handle clockStart, py::handle jobs, py::handle levels,
               py::handle secondOrder, py::handle designSeed, py::handle bootstrap,
               py::handle frame, py::handle seeding, py::handle progress, py::handle stopWhen,
               py::handle metricsFrom, py::handle metrics, const py::kwargs& settings) {
                // The braces fill the two groups by position, and their order is not that of the
                // Python signature: levels follows samples here but jobs there. All the values are
                // handles, so two that are swapped still compile. `settings` holds the keywords
                // that no py::arg names; a misspelt one therefore arrives there instead of being
                // refused by pybind11.
                return PythonExperiment::Call(
                    design, {vary, samples, levels, secondOrder, designSeed, bootstrap},
                    {runs, steps, clockStart, jobs, frame, seeding, progress, stopWhen, metricsFrom,
                     metrics},
                    settings);
            },
            py::name("experiment"), py::arg("design"), py::arg("vary") = py::none(),
            py::arg("samples") = py::none(), py::arg("runs") = py::none(),
            py::arg("steps") = py::none(), py::arg("clock_start") = py::none(),
            py::arg("jobs") = py::none(), py::arg("levels") = py::none(),
            py::arg("second_order") = false, py::arg("design_seed") = py::none(),
            py::arg("bootstrap") = py::none(), py::arg("frame") = py::none(),
            py::arg("seeding") = py::none(), py::arg("progress") = false,
            py::arg("stop_when") = py::none(), py::arg("metrics_from") = py::none(),
            py::arg("metrics") = py::none()),
        ModuleDocs::Signed(ModuleDocs::Experiment()));
    // Each Add takes one of ModuleFunction's eight slots, and the calls in this body take five.
    ModuleFunction::Add(
        m, "find",
        py::cpp_function(
            [](py::handle outcome, py::handle vary, py::handle samples, py::handle rounds,
               py::handle runs, py::handle steps, py::handle clockStart, py::handle jobs,
               py::handle designSeed, py::handle peelAlpha, py::handle minMass, py::handle boxesMax,
               py::handle frame, py::handle seeding, py::handle progress, py::handle stopWhen,
               py::handle metricsFrom, py::handle metrics, const py::kwargs& settings) {
                // The second group has the same order as in experiment, while the first holds the
                // options of this search. A handle owns no reference: the objects live through the
                // caller's arguments or the stored defaults, so they may not be kept past the call
                // without a reference.
                return PythonFind::Call(
                    outcome, {vary, samples, rounds, designSeed, peelAlpha, minMass, boxesMax},
                    {runs, steps, clockStart, jobs, frame, seeding, progress, stopWhen, metricsFrom,
                     metrics},
                    settings);
            },
            py::name("find"), py::arg("outcome"), py::arg("vary") = py::none(),
            py::arg("samples") = py::none(), py::arg("rounds") = py::none(),
            py::arg("runs") = py::none(), py::arg("steps") = py::none(),
            py::arg("clock_start") = py::none(), py::arg("jobs") = py::none(),
            py::arg("design_seed") = py::none(), py::arg("peel_alpha") = py::none(),
            py::arg("min_mass") = py::none(), py::arg("boxes_max") = py::none(),
            py::arg("frame") = py::none(), py::arg("seeding") = py::none(),
            py::arg("progress") = false, py::arg("stop_when") = py::none(),
            py::arg("metrics_from") = py::none(), py::arg("metrics") = py::none()),
        ModuleDocs::Signed(ModuleDocs::Find()));

    // Three arguments are required, `vary` among them, which experiment and find leave optional.
    // There is no frame, seeding, stop_when or metrics here, so such a keyword lands in
    // `settings`.
    ModuleFunction::Add(
        m, "calibrate",
        py::cpp_function(
            [](py::handle observed, py::handle vary, py::handle targets, py::handle particles,
               py::handle generations, py::handle minAcceptance, py::handle runs, py::handle steps,
               py::handle metricsFrom, py::handle clockStart, py::handle jobs, py::handle seed,
               py::handle progress, const py::kwargs& settings) {
                // The order in the braces is that of PythonCalibrate::Keywords, whose fields are
                // all handles, so a field moved there must move here too.
                return PythonCalibrate::Call(observed, vary, targets,
                                             {particles, generations, minAcceptance, runs, steps,
                                              metricsFrom, clockStart, jobs, seed, progress},
                                             settings);
            },
            py::name("calibrate"), py::arg("observed"), py::arg("vary"), py::arg("targets"),
            py::arg("particles") = py::none(), py::arg("generations") = py::none(),
            py::arg("min_acceptance") = py::none(), py::arg("runs") = py::none(),
            py::arg("steps") = py::none(), py::arg("metrics_from") = py::none(),
            py::arg("clock_start") = py::none(), py::arg("jobs") = py::none(),
            py::arg("seed") = py::none(), py::arg("progress") = false),
        ModuleDocs::Signed(ModuleDocs::Calibrate()));

    // Last, so that it sums up everything the module holds.
    m.doc() = ModuleDocs::Module(Members(m));
}
