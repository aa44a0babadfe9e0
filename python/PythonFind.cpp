// SPDX-License-Identifier: MIT
#include "python/PythonFind.h"

#include "design/DesignRules.h"
#include "formats/BoxesCsv.h"
#include "options/SettingsGivenOnce.h"
#include "python/KeywordArguments.h"
#include "python/KeywordSpelling.h"
#include "python/PythonProgress.h"
#include "sweep/FindSearch.h"
#include "sweep/SweepCall.h"

#include <atomic>
#include <functional>

namespace py = pybind11;

namespace pelloria {

namespace {

// A share keyword, or the option's default for None.
double Share(py::handle value, const std::string& keyword, double otherwise)
{
    // None falls back to `otherwise`, so each caller passes the default that its own spec already
    // holds.
    if (value.is_none()) {
        return otherwise;
    }
    // The type is tested first, so that a str such as "0.05" raises a TypeError naming the keyword
    // rather than pybind11's cast error. Ranges are not looked at here.
    if (!py::isinstance<py::float_>(value) && !py::isinstance<py::int_>(value)) {
        throw py::type_error(keyword + " must be a number, not " +
                             std::string(py::str(py::type::handle_of(value).attr("__name__"))));
    }
    return value.cast<double>();
}

// The text of a CSV as pandas reads the runner's file of it.
py::object Frame(const std::string& text)
{
    // With round_trip pandas parses each decimal as Python's float() does; its default parser is
    // faster but can differ in the last digit.
    return py::module_::import("pandas").attr("read_csv")(
        py::module_::import("io").attr("StringIO")(text),
        py::arg("float_precision") = "round_trip");
}

} // namespace

// Builds the run settings first, then the search on top of them, and starts threads only once
// every keyword has been read. A bad argument therefore raises before any run.
py::object PythonFind::Call(py::handle outcome, const SearchKeywords& search,
                            const RunKeywords& running, const py::kwargs& settings)
{
    // The dict test also guards the reinterpret_borrow below, which checks no type itself.
    if (search.Vary.is_none() || !py::isinstance<py::dict>(search.Vary) ||
        py::len(search.Vary) == 0) {
        throw py::value_error("vary must be a dict of one or more setting names and (lo, hi): "
                              "the ranges the search covers");
    }
    RunConfig base =
        KeywordArguments::Start(running.ClockStart, running.Frame, running.Seeding, settings,
                                *KeywordArguments::Number("--steps", running.Steps, "steps"));
    KeywordArguments::Measure(base, running.StopWhen, running.MetricsFrom, running.Metrics);
    const KeywordSpelling spelling;
    FindSpec spec;
    spec.Outcome = FindOutcome::Parse(KeywordArguments::Text(outcome, "outcome"), "outcome");
    // The ranges are read against base.Settings, so base has to be built before this.
    spec.Vary =
        KeywordArguments::Vary(py::reinterpret_borrow<py::dict>(search.Vary), base.Settings);
    for (const VariedSetting& varied : spec.Vary) {
        KeywordArguments::RefuseIgnored(SettingsGivenOnce::Row(varied.Name), base,
                                        "vary['" + varied.Name + "']");
    }
    const std::optional<std::int64_t> samples =
        KeywordArguments::Number("--samples", search.Samples, "samples");
    if (!samples) {
        throw py::value_error("samples must be given: the rows of each round");
    }
    spec.Samples = *samples;
    spec.Rounds = *KeywordArguments::Number("--rounds", search.Rounds, "rounds");
    spec.Runs = *KeywordArguments::Number("--runs", running.Runs, "runs");
    // Without design_seed the seed is the clock start: clock_start=7 gives seed 7. The cast wraps
    // a negative number, -1 becoming 2^64 - 1.
    spec.Seed = static_cast<std::uint64_t>(
        KeywordArguments::Number("--design-seed", search.DesignSeed, "design_seed")
            .value_or(base.ClockStart));
    spec.Prim.PeelAlpha = Share(search.PeelAlpha, "peel_alpha", spec.Prim.PeelAlpha);
    spec.Prim.MinMass = Share(search.MinMass, "min_mass", spec.Prim.MinMass);
    spec.Prim.BoxesMax = *KeywordArguments::Number("--boxes-max", search.BoxesMax, "boxes_max");
    spec.Prim.Check(spelling);
    // Rows are counted over all rounds: 100 samples in 3 rounds are 300 rows, each run `runs`
    // times.
    SweepCall::CheckRuns(spec.Samples * spec.Rounds, spec.Runs, spelling);
    spec.Base = base;
    const std::int64_t workers = KeywordArguments::Jobs(running.Jobs);
    const bool progress = KeywordArguments::Flag(running.Progress, "progress");
    // The spec is moved away here, so later lines read it through found.Spec().
    FindSearch found(std::move(spec), "outcome");
    const FindSpec& asked = found.Spec();
    // The total is in single runs, matching one Count() a run: 100 samples, 3 rounds and 20 runs
    // make 6000. The lambdas hold references to locals, which is sound because Run returns only
    // when the work has ended.
    PythonProgress::Run(progress, asked.Samples * asked.Rounds * asked.Runs, ProgressBar::RUNS,
                        [&](const std::atomic<bool>& stop, PythonProgress* bar) {
                            found.Run(workers, &stop,
                                      bar ? [bar] { bar->Count(); } : std::function<void()>(), {});
                        });
    return py::make_tuple(Frame(found.SummaryText()), Frame(BoxesCsv::Text(found.BoxRows())));
}

} // namespace pelloria
