// SPDX-License-Identifier: MIT
#include "python/PythonExperiment.h"

#include "analysis/IndicesSupported.h"
#include "options/OptionValues.h"
#include "options/SettingsGivenOnce.h"
#include "python/ColumnTable.h"
#include "python/FrameDesign.h"
#include "python/KeywordArguments.h"
#include "python/KeywordSpelling.h"
#include "python/PythonProgress.h"
#include "sweep/SweepCall.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace pelloria {

namespace {

using DesignKeywords = PythonExperiment::DesignKeywords;

// The design a DataFrame holds. The design's options have no place beside it:
// its columns name the settings and its rows are the design.
Design DataFrameDesign(py::handle frame, const DesignKeywords& keywords, const RunConfig& base,
                       std::int64_t replicates)
{
    // An empty dict passes like None. That `vary` is one of the two was settled in Call, which is
    // what lets len be taken here.
    if (!keywords.Vary.is_none() && py::len(keywords.Vary) != 0) {
        throw py::value_error("vary must be empty for a DataFrame design: its columns name "
                              "the settings");
    }
    // The first two count as given when they are not None, so samples=0 is refused as well.
    // second_order defaults to False, which cannot be told from a False the caller wrote, so only
    // True counts.
    const std::pair<const char*, bool> unused[] = {
        {"samples", !keywords.Samples.is_none()},
        {"levels", !keywords.Levels.is_none()},
        {"second_order", KeywordArguments::Flag(keywords.SecondOrder, "second_order")}};
    for (const auto& [keyword, given] : unused) {
        if (given) {
            throw py::value_error(std::string(keyword) +
                                  " cannot be used with a DataFrame design; its rows are the "
                                  "design");
        }
    }
    Design rows = FrameDesign::Read(frame, replicates);
    // Its rows are given; the seed and the resamples are the bootstrap's.
    rows.Spec.Seed = static_cast<std::uint64_t>(
        KeywordArguments::Number("--design-seed", keywords.DesignSeed, "design_seed")
            .value_or(base.ClockStart));
    // Unlike the keywords refused above, bootstrap and design_seed are accepted beside a
    // DataFrame.
    rows.Spec.Bootstrap = static_cast<std::int32_t>(
        *KeywordArguments::Number("--bootstrap", keywords.Bootstrap, "bootstrap"));
    return rows;
}

// Fills a DesignSpec from the keywords and notes beside it which options the caller really gave.
// With levels=4 and second_order=True, `given` holds --levels and --second-order, while the
// default for bootstrap is in the spec but not in the list.
Design GeneratedDesign(py::handle design, const DesignKeywords& keywords, const RunConfig& base,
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
    // With None, Vary stays empty and goes on to SweepCall::Build like that.
    if (!keywords.Vary.is_none()) {
        spec.Vary =
            KeywordArguments::Vary(py::reinterpret_borrow<py::dict>(keywords.Vary), base.Settings);
    }
    // The options given, as the runner's options they stand for: a keyword left at
    // None takes the option's default and counts as not given, as an option left out.
    std::vector<std::string_view> given;
    // `given` keeps views, not copies, so `name` must outlive the list; the calls below pass
    // string literals, which do.
    const auto option = [&given](std::string_view name, py::handle value,
                                 const std::string& keyword) {
        const std::optional<std::int64_t> number = KeywordArguments::Number(name, value, keyword);
        if (!value.is_none()) {
            given.push_back(name);
        }
        return number;
    };
    // Tested instead of dereferenced like the others: when Number has no value, Samples keeps what
    // DesignSpec starts with.
    if (const std::optional<std::int64_t> size = option("--samples", keywords.Samples, "samples")) {
        spec.Samples = *size;
    }
    spec.Levels = static_cast<std::int32_t>(*option("--levels", keywords.Levels, "levels"));
    spec.SecondOrder = KeywordArguments::Flag(keywords.SecondOrder, "second_order");
    if (spec.SecondOrder) {
        given.push_back("--second-order");
    }
    // Read without `option`, so a seed the caller gives is not entered in `given`.
    spec.Seed = static_cast<std::uint64_t>(
        KeywordArguments::Number("--design-seed", keywords.DesignSeed, "design_seed")
            .value_or(base.ClockStart));
    spec.Bootstrap =
        static_cast<std::int32_t>(*option("--bootstrap", keywords.Bootstrap, "bootstrap"));
    return SweepCall::Build(spec, given, replicates, KeywordSpelling());
}

void RefuseVariedGivenTwice(const Design& rows, const RunConfig& base)
{
    // Needed for a DataFrame, whose columns are read without `base`; the vary dict of a generated
    // design is read with base.Settings at hand. The message is a lambda, so its text is put
    // together only if Refuse asks for it.
    for (const VariedSetting& varied : rows.Spec.Vary) {
        SettingsGivenOnce::Refuse(SettingsGivenOnce::Row(varied.Name), base.Settings, [&] {
            return "design: the column '" + varied.Name + "' is also given as a keyword argument";
        });
    }
}

} // namespace

py::object PythonExperiment::Call(py::handle design, const DesignKeywords& keywords,
                                  const RunKeywords& running, const py::kwargs& settings)
{
    const bool fromFrame = FrameDesign::Is(design);
    // Stands before both ways of making a design, since one takes the length of `vary` and the
    // other borrows it as a dict without a check.
    if (!keywords.Vary.is_none() && !py::isinstance<py::dict>(keywords.Vary)) {
        throw py::type_error(
            "vary must be a dict of setting names and (lo, hi) or None, not " +
            std::string(py::str(py::type::handle_of(keywords.Vary).attr("__name__"))));
    }
    // Made before the design, which takes its fallback seed and the settings already given from
    // `base`.
    RunConfig base =
        KeywordArguments::Start(running.ClockStart, running.Frame, running.Seeding, settings,
                                *KeywordArguments::Number("--steps", running.Steps, "steps"));
    KeywordArguments::Measure(base, running.StopWhen, running.MetricsFrom, running.Metrics);
    // These are read before the design is made, so a wrong value raises before any run starts.
    const std::int64_t replicates = *KeywordArguments::Number("--runs", running.Runs, "runs");
    const std::int64_t workers = KeywordArguments::Jobs(running.Jobs);
    const bool progress = KeywordArguments::Flag(running.Progress, "progress");
    Design rows;
    if (fromFrame) {
        rows = DataFrameDesign(design, keywords, base, replicates);
        RefuseVariedGivenTwice(rows, base);
    } else {
        rows = GeneratedDesign(design, keywords, base, replicates);
    }
    // Applies to both kinds of design, and names the setting where the caller wrote it: a column
    // or a key of `vary`.
    for (const VariedSetting& varied : rows.Spec.Vary) {
        KeywordArguments::RefuseIgnored(SettingsGivenOnce::Row(varied.Name), base,
                                        fromFrame ? "design: the column '" + varied.Name + "'"
                                                  : "vary['" + varied.Name + "']");
    }
    // Has to be worked out here, because the next line moves `rows` away.
    const bool analysed = IndicesSupported(rows.Spec.Method, replicates);
    SweepCall call(std::move(rows), replicates, base);
    PythonProgress::Run(progress, call.Runs(), ProgressBar::RUNS,
                        [&](const std::atomic<bool>& stop, PythonProgress* bar) {
                            // The empty std::function gives both branches one type and stands for
                            // no bar; with a bar, each call counts one of call.Runs().
                            call.Run(workers, &stop,
                                     bar ? [bar] { bar->Count(); } : std::function<void()>());
                        });
    // Stays None when the method and replicates do not support indices, so the caller gets a pair
    // in either case.
    py::object indices = py::none();
    if (analysed) {
        std::vector<std::string> warnings;
        const IndexTable table = call.Indices(warnings);
        for (const std::string& warning : warnings) {
            // A Python warnings filter can turn the warning into an exception. PyErr_WarnEx then
            // returns non-zero with the error set, and it has to be thrown on for the caller to
            // see it.
            if (PyErr_WarnEx(PyExc_RuntimeWarning, warning.c_str(), 1) != 0) {
                throw py::error_already_set();
            }
        }
        indices = ColumnTable::FromIndices(table).ToPython();
    }
    return py::make_tuple(ColumnTable::FromSummary(call.Summary()).ToPython(), indices);
}

} // namespace pelloria
