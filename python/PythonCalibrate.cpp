// SPDX-License-Identifier: MIT
#include "python/PythonCalibrate.h"

#include "base/NumberText.h"
#include "formats/CsvHistoryWriter.h"
#include "formats/CsvTable.h"
#include "formats/ObservationFile.h"
#include "formats/SummaryMetrics.h"
#include "options/OptionTable.h"
#include "options/SettingsGivenOnce.h"
#include "python/ColumnTable.h"
#include "python/KeywordArguments.h"
#include "python/PythonProgress.h"
#include "sweep/Calibration.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <string>

namespace py = pybind11;

namespace pelloria {

namespace {

// A history's DataFrame (step, pbowls, cbowls) as run() returns it, or a dict of
// target values, None for one the observation lacks.
Observation Observed(py::handle observed, const RunConfig& config,
                     const std::vector<RunMetric>& targets)
{
    const std::string where = "observed";
    if (py::isinstance<py::dict>(observed)) {
        // The dict becomes a table of one row, its keys the header, so that it goes through the
        // same kind of reader as an observation's CSV. With {"a": 3, "b": None} the header is a, b
        // and the row holds the text of 3 and an empty cell.
        CsvTable table;
        table.Rows.emplace_back();
        for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(observed)) {
            table.Header.push_back(KeywordArguments::Text(key, "observed's keys"));
            if (value.is_none()) {
                // The empty cell keeps the row in step with the header; without it the values
                // after it would move under the wrong names.
                table.Rows[0].emplace_back();
            } else if (py::isinstance<py::float_>(value) || py::isinstance<py::int_>(value)) {
                // A bool is an int in Python, so True is read as 1. A numpy float64 is a Python
                // float and passes, while numpy's integers are not Python ints and end in the
                // error below.
                table.Rows[0].push_back(NumberText::Shortest(value.cast<double>()));
            } else {
                throw py::type_error("observed['" + table.Header.back() +
                                     "'] must be a number or None");
            }
        }
        return ObservationFile::Of(table, config, targets, where);
    }
    // Asks for the attribute rather than the pandas type, so pandas need not be imported here.
    if (!py::hasattr(observed, "columns")) {
        throw py::type_error("observed must be a DataFrame of a history (step, pbowls, cbowls) "
                             "or a dict of target values");
    }
    std::vector<std::string> columns;
    for (const py::handle column : observed.attr("columns")) {
        columns.push_back(py::str(column));
    }
    // Compares names, number and order at once: the right three columns in another order are
    // refused, as is a frame with one more.
    if (columns != std::vector<std::string>(CsvHistoryWriter::Columns.begin(),
                                            CsvHistoryWriter::Columns.end())) {
        throw py::value_error("observed must have the columns step, pbowls and cbowls, as run() "
                              "returns them");
    }
    // The cast to array_t converts another dtype to int64 where numpy can, so the columns need not
    // be int64 already.
    const auto column = [&](const char* name) {
        return observed[py::str(name)].attr("to_numpy")().cast<py::array_t<std::int64_t>>();
    };
    const py::array_t<std::int64_t> steps = column("step");
    const py::array_t<std::int64_t> pbowls = column("pbowls");
    const py::array_t<std::int64_t> cbowls = column("cbowls");
    CountSeries history;
    // The length is taken from the step column. at() checks its index, so a shorter column from an
    // object that is not a real DataFrame raises instead of being read past its end.
    for (py::ssize_t i = 0; i < steps.size(); ++i) {
        history.Steps.push_back(steps.at(i));
        // Clamped before it is narrowed, since a plain cast would wrap: 4294967301 would become 5
        // and pass for a real count. Here it becomes 2147483647, and -5 becomes -1, which is still
        // negative.
        history.PBowls.push_back(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(pbowls.at(i), -1, std::numeric_limits<std::int32_t>::max())));
        history.CBowls.push_back(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(cbowls.at(i), -1, std::numeric_limits<std::int32_t>::max())));
    }
    return ObservationFile::OfHistory(std::move(history), config, targets, where);
}

std::vector<RunMetric> Targets(py::handle targets)
{
    std::string text;
    // A str has to be tested first because it is a sequence too: "ab" would otherwise be taken
    // apart into "a,b".
    if (py::isinstance<py::str>(targets)) {
        text = KeywordArguments::Text(targets, "targets");
    } else if (py::isinstance<py::sequence>(targets)) {
        for (const py::handle name : targets) {
            // Joins a list into the form the str has, so ["a", "b"] becomes "a,b" and one parser
            // serves both.
            text += (text.empty() ? "" : ",") + KeywordArguments::Text(name, "targets");
        }
    } else {
        throw py::type_error("targets must be a list of metric names or a str of them");
    }
    // Tested on the joined text, so the word is refused as a str and as the only item of a list.
    if (text == SummaryMetrics::ALL) {
        throw py::value_error("targets: name the metrics compared");
    }
    return SummaryMetrics::Parse(text, "targets");
}

// Reads the posterior back from its CSV text instead of taking it from the result, so the frame's
// numbers are those a reader of the CSV gets. The columns are the particle's index, the settings,
// weight, distance, the targets and clock_start.
py::object PosteriorFrame(const std::string& text)
{
    const Posterior posterior = PosteriorCsv::Parse(text, "posterior");
    const std::vector<PosteriorParticle>& particles = posterior.Particles;
    ColumnTable table;
    // Fills an int64 column by calling `value` with each particle's index; `real` does the same
    // for doubles. They are separate so that whole numbers keep a whole dtype in the frame.
    const auto whole = [&](auto value) {
        py::array_t<std::int64_t> out(static_cast<py::ssize_t>(particles.size()));
        for (std::size_t i = 0; i < particles.size(); ++i) {
            out.mutable_at(static_cast<py::ssize_t>(i)) = value(i);
        }
        return out;
    };
    const auto real = [&](auto value) {
        py::array_t<double> out(static_cast<py::ssize_t>(particles.size()));
        for (std::size_t i = 0; i < particles.size(); ++i) {
            out.mutable_at(static_cast<py::ssize_t>(i)) = value(i);
        }
        return out;
    };
    table.Add(std::string(PosteriorCsv::PARTICLE),
              whole([](std::size_t i) { return static_cast<std::int64_t>(i); }));
    for (std::size_t s = 0; s < posterior.Settings.size(); ++s) {
        // The lambda holds `s` by reference, which works because `whole` calls it for every
        // particle before it returns.
        table.Add(posterior.Settings[s], whole([&](std::size_t i) {
                      return static_cast<std::int64_t>(particles[i].Values[s]);
                  }));
    }
    table.Add(std::string(PosteriorCsv::WEIGHT),
              real([&](std::size_t i) { return particles[i].Weight; }));
    table.Add(std::string(PosteriorCsv::DISTANCE),
              real([&](std::size_t i) { return particles[i].Distance; }));
    for (std::size_t t = 0; t < posterior.Targets.size(); ++t) {
        table.Add(posterior.Targets[t], real([&](std::size_t i) {
                      // A float column has no empty cell, so a target the particle has no value
                      // for becomes NaN.
                      return particles[i].Targets[t].value_or(
                          std::numeric_limits<double>::quiet_NaN());
                  }));
    }
    table.Add("clock_start", whole([&](std::size_t i) { return particles[i].ClockStart; }));
    return std::move(table).ToPython();
}

py::object GenerationsFrame(const std::vector<GenerationRecord>& generations)
{
    ColumnTable table;
    // `type` only lends its type to the array: the std::int64_t{} or double{} passed in is never
    // read as a value.
    const auto column = [&](auto type, auto value) {
        py::array_t<decltype(type)> out(static_cast<py::ssize_t>(generations.size()));
        for (std::size_t i = 0; i < generations.size(); ++i) {
            out.mutable_at(static_cast<py::ssize_t>(i)) = value(generations[i]);
        }
        return out;
    };
    table.Add("generation", column(std::int64_t{}, [](const auto& g) { return g.Generation; }));
    table.Add("tolerance", column(double{}, [](const auto& g) { return g.Tolerance; }));
    table.Add("acceptance", column(double{}, [](const auto& g) { return g.Acceptance; }));
    table.Add("runs", column(std::int64_t{}, [](const auto& g) { return g.Runs; }));
    table.Add("effective_size", column(double{}, [](const auto& g) { return g.EffectiveSize; }));
    table.Add("seed_floor", column(double{}, [](const auto& g) { return g.SeedFloor; }));
    return std::move(table).ToPython();
}

} // namespace

// Everything that touches Python objects is done before or after PythonProgress::Run, because the
// calibration itself runs with the GIL released. The arguments are read first, so a bad one raises
// before any generation starts.
py::object PythonCalibrate::Call(py::handle observed, py::handle vary, py::handle targets,
                                 const Keywords& keywords, const py::kwargs& settings)
{
    // The borrow further down does not check the type itself, so it relies on this test.
    if (!py::isinstance<py::dict>(vary)) {
        throw py::type_error("vary must be a dict of setting names and (lo, hi)");
    }
    // Number gives an optional. The calls with a star count on a value, the option's default when
    // the keyword is None.
    RunConfig base =
        KeywordArguments::Start(keywords.ClockStart, py::none(), py::none(), settings,
                                *KeywordArguments::Number("--steps", keywords.Steps, "steps"));
    // The two None stand for stop_when and metrics, which calibrate does not take.
    KeywordArguments::Measure(base, py::none(), keywords.MetricsFrom, py::none());
    CalibrationSpec spec;
    spec.Vary = KeywordArguments::Vary(py::reinterpret_borrow<py::dict>(vary), base.Settings);
    if (spec.Vary.empty()) {
        throw py::value_error("vary must name one setting at least");
    }
    // Checked against the finished `base`, so it has to follow Start and Measure. The last
    // argument names the setting as the caller wrote it, such as vary['x'].
    for (const VariedSetting& varied : spec.Vary) {
        KeywordArguments::RefuseIgnored(SettingsGivenOnce::Row(varied.Name), base,
                                        "vary['" + varied.Name + "']");
    }
    spec.Targets = Targets(targets);
    spec.Particles = *KeywordArguments::Number("--particles", keywords.Particles, "particles");
    spec.Generations =
        *KeywordArguments::Number("--generations", keywords.Generations, "generations");
    // The runner's default, as its option table writes it.
    spec.MinAcceptance =
        std::stod(std::string(OptionTable::Find("--min-acceptance", PROGRAM_SIM)->DefaultText));
    if (!keywords.MinAcceptance.is_none()) {
        spec.MinAcceptance = keywords.MinAcceptance.cast<double>();
        // Written as a negated range so that NaN is refused too: it fails both comparisons, where
        // a test for <= 0 or > 1 would let it through. 0 is refused and 1 accepted.
        if (!(spec.MinAcceptance > 0 && spec.MinAcceptance <= 1)) {
            throw py::value_error("min_acceptance must be above 0 and at most 1");
        }
    }
    spec.Replicates = *KeywordArguments::Number("--runs", keywords.Runs, "runs");
    // Without a seed the clock start is used: clock_start=7 alone gives seed 7. Start must
    // therefore have set `base` already.
    spec.Seed = static_cast<std::uint64_t>(
        KeywordArguments::Number("--design-seed", keywords.Seed, "seed").value_or(base.ClockStart));
    spec.Jobs = KeywordArguments::Jobs(keywords.Jobs);
    spec.TargetOption = "targets";
    const bool progress = KeywordArguments::Flag(keywords.Progress, "progress");
    const Calibration calibration(std::move(spec), base);
    // `spec` has been moved from by now, so the targets are read from the calibration.
    const Observation observation =
        Observed(observed, calibration.Base(), calibration.Spec().Targets);
    AbcResult result;
    PythonProgress::Run(progress, calibration.Spec().Generations, "generations",
                        [&](const std::atomic<bool>& stop, PythonProgress* bar) {
                            AbcProgress counts;
                            // Without a bar GenerationEnds stays empty. With one, each generation
                            // that ends counts one step of the total given above.
                            if (bar != nullptr) {
                                counts.GenerationEnds = [bar](const GenerationRecord&) {
                                    bar->Count();
                                };
                            }
                            result = calibration.Run(observation.Values, &stop, counts);
                        });
    // Making numpy arrays needs the GIL, so the frames are built only after the run has returned.
    return py::make_tuple(PosteriorFrame(calibration.PosteriorText(result)),
                          GenerationsFrame(result.Generations));
}

} // namespace pelloria
