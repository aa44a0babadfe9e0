// SPDX-License-Identifier: MIT
#include "python/PythonExperiment.h"

#include "analysis/IndicesSupported.h"
#include "options/OptionValues.h"
#include "options/SettingsGivenOnce.h"
#include "python/ColumnTable.h"
#include "python/InterruptibleCall.h"
#include "python/KeywordArguments.h"
#include "python/KeywordSpelling.h"
#include "sweep/SweepCall.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace pelloria {

namespace {

using DesignKeywords = PythonExperiment::DesignKeywords;

// The design a DataFrame holds: its CSV text read as a design file is, so that its
// columns and values are checked alike.
Design FrameDesign(py::handle frame, py::handle vary, const DesignKeywords& keywords,
                   std::int64_t replicates)
{
    if (py::len(vary) != 0) {
        throw py::value_error("vary must be empty for a DataFrame design: its columns name "
                              "the settings");
    }
    const std::pair<const char*, bool> unused[] = {
        {"samples", !keywords.Samples.is_none()},
        {"levels", !keywords.Levels.is_none()},
        {"second_order", KeywordArguments::Flag(keywords.SecondOrder, "second_order")},
        {"design_seed", !keywords.DesignSeed.is_none()},
        {"bootstrap", !keywords.Bootstrap.is_none()}};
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

Design GeneratedDesign(py::handle design, py::handle vary, const DesignKeywords& keywords,
                       const RunConfig& base, std::int64_t replicates)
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
    // The options given, as the runner's options they stand for: a keyword left at
    // None takes the option's default and counts as not given, as an option left out.
    std::vector<std::string_view> given;
    const auto option = [&given](std::string_view name, py::handle value,
                                 const std::string& keyword) {
        const std::optional<std::int64_t> number = KeywordArguments::Number(name, value, keyword);
        if (!value.is_none()) {
            given.push_back(name);
        }
        return number;
    };
    if (const std::optional<std::int64_t> size = option("--samples", keywords.Samples, "samples")) {
        spec.Samples = *size;
    }
    spec.Levels = static_cast<std::int32_t>(*option("--levels", keywords.Levels, "levels"));
    spec.SecondOrder = KeywordArguments::Flag(keywords.SecondOrder, "second_order");
    if (spec.SecondOrder) {
        given.push_back("--second-order");
    }
    spec.Seed = static_cast<std::uint64_t>(
        KeywordArguments::Number("--design-seed", keywords.DesignSeed, "design_seed")
            .value_or(base.ClockStart));
    spec.Bootstrap =
        static_cast<std::int32_t>(*option("--bootstrap", keywords.Bootstrap, "bootstrap"));
    return SweepCall::Build(spec, given, replicates, KeywordSpelling());
}

void RefuseVariedGivenTwice(const Design& rows, const RunConfig& base)
{
    for (const VariedSetting& varied : rows.Spec.Vary) {
        SettingsGivenOnce::Refuse(SettingsGivenOnce::Row(varied.Name), base.Settings, [&] {
            return "design: the column '" + varied.Name + "' is also given as a keyword argument";
        });
    }
}

} // namespace

py::object PythonExperiment::Call(py::handle design, py::handle vary,
                                  const DesignKeywords& keywords, py::handle runs, py::handle steps,
                                  py::handle clockStart, py::handle jobs,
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
    const std::int64_t workers = KeywordArguments::Jobs(jobs);
    Design rows;
    if (frame) {
        rows = FrameDesign(design, vary, keywords, replicates);
        RefuseVariedGivenTwice(rows, base);
    } else {
        rows = GeneratedDesign(design, vary, keywords, base, replicates);
    }
    const bool analysed = IndicesSupported(rows.Spec.Method, replicates);
    SweepCall call(std::move(rows), replicates, base);
    InterruptibleCall::Run([&](const std::atomic<bool>& stop) { call.Run(workers, &stop); });
    py::object indices = py::none();
    if (analysed) {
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

} // namespace pelloria
