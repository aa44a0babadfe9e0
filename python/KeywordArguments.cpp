// SPDX-License-Identifier: MIT
#include "python/KeywordArguments.h"

#include "base/CliError.h"
#include "base/Printable.h"
#include "base/WholeValue.h"
#include "formats/SummaryMetrics.h"
#include "model/Clock.h"
#include "model/SettingTable.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "options/SettingsGivenOnce.h"
#include "python/KeywordSpelling.h"
#include "run/RunStart.h"

#include <set>

namespace py = pybind11;

namespace pelloria {

namespace {

// Turns the arguments of Python calls into C++ values, raising TypeError for an object of the
// wrong kind and ValueError for a number out of range or an unknown name. Limits and choices come
// from the option and setting tables. Integers go through WholeNumber and setting names through
// Setting, and Start, Axes and Vary are built on these. Axes and Vary also take the settings
// already read, so that one setting is not both fixed and varied. The calls use Python objects and
// so need the GIL.
std::string TypeName(py::handle value)
{
    return py::str(py::type::handle_of(value).attr("__name__"));
}

std::string WholeNumbers(std::int64_t min, std::int64_t max)
{
    std::string text = "a whole number from ";
    text.append(std::to_string(min)).append(" to ").append(std::to_string(max));
    return text;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    quoted.append(Printable(text)).append("'");
    return quoted;
}

const OptionSpec& Row(std::string_view option)
{
    // The result is dereferenced unchecked, so `option` must be a name the table holds for this
    // program, never text from a user.
    return *OptionTable::Find(option, PROGRAM_SIM);
}

// A setting swept or varied that a keyword argument sets as well, or that an
// earlier key of the same dict named under another spelling.
template <typename Earlier>
void RefuseGivenTwice(const SettingSpec& spec, const std::vector<SettingValue>& settings,
                      const Earlier& earlier, const std::string& where)
{
    const std::string name(spec.Name);
    SettingsGivenOnce::Refuse(spec, settings, [&] {
        return where + ": " + name + " is also given as a keyword argument";
    });
    // The caller adds its new item to `earlier` only after this call; added before, it would be
    // found here and refused as its own duplicate.
    SettingsGivenOnce::Refuse(spec, earlier,
                              [&] { return where + ": " + name + " is given more than once"; });
}

} // namespace

std::optional<std::int64_t>
KeywordArguments::WholeNumber(py::handle value, const std::string& keyword, std::string& text)
{
    // A bool passes the index check as an int does, so it is refused first. Numpy's integers pass,
    // while a float has no __index__, so 3.0 is a type error here.
    if (py::isinstance<py::bool_>(value) || PyIndex_Check(value.ptr()) == 0) {
        throw py::type_error(keyword + " must be a whole number (int), not " + TypeName(value));
    }
    // PyNumber_Index returns a new reference, which is why it is stolen and not borrowed. Null
    // means that the object's own __index__ raised, and that error is passed on.
    const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!number) {
        throw py::error_already_set();
    }
    // The text is set before the overflow test, so that a caller can quote a number such as 2**70
    // that the result cannot hold.
    text = py::str(number);
    int overflow = 0;
    const long long whole = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0) {
        return std::nullopt;
    }
    return whole;
}

bool KeywordArguments::Flag(py::handle value, const std::string& keyword)
{
    if (py::isinstance<py::bool_>(value)) {
        return value.ptr() == Py_True;
    }
    // numpy's own bool, as a mask or a comparison gives one.
    if (py::isinstance(value, py::module_::import("numpy").attr("bool_"))) {
        return PyObject_IsTrue(value.ptr()) == 1;
    }
    throw py::type_error(keyword + " must be True or False (bool), not " + TypeName(value));
}

std::int64_t KeywordArguments::Number(py::handle value, const std::string& keyword,
                                      std::int64_t min, std::int64_t max)
{
    std::string text;
    const std::optional<std::int64_t> number = WholeNumber(value, keyword, text);
    // The missing number is tested first because there is nothing to compare then. Both limits are
    // themselves accepted.
    if (!number || *number < min || *number > max) {
        throw py::value_error(keyword + "=" + text + " is out of range; it accepts " +
                              WholeNumbers(min, max));
    }
    return *number;
}

std::optional<std::int64_t> KeywordArguments::Number(std::string_view option, py::handle value,
                                                     const std::string& keyword)
{
    const OptionSpec& spec = Row(option);
    if (value.is_none()) {
        // The table's default is returned without a range check and may be empty, in which case
        // the caller decides what stands in.
        return spec.Default;
    }
    return Number(value, keyword, spec.Min, spec.Max);
}

std::int64_t KeywordArguments::Jobs(py::handle jobs)
{
    // DefaultJobs counts only when `jobs` is None and the table row has no default.
    return Number("--jobs", jobs, "jobs").value_or(SweepCall::DefaultJobs());
}

std::string KeywordArguments::Text(py::handle value, const std::string& keyword)
{
    if (!py::isinstance<py::str>(value)) {
        throw py::type_error(keyword + " must be a str, not " + TypeName(value));
    }
    // A message is a C string: a NUL would end it in the middle.
    return WholeValue::Text(std::string(py::str(value)), keyword);
}

std::optional<std::int32_t> KeywordArguments::Choice(std::string_view option, py::handle value,
                                                     const std::string& keyword)
{
    // None comes back as no value, not as the table's default, so that the caller can tell a
    // choice left out from one that was made.
    if (value.is_none()) {
        return std::nullopt;
    }
    if (!py::isinstance<py::str>(value)) {
        throw py::type_error(keyword + " must be a str or None, not " + TypeName(value));
    }
    const std::string word = Text(value, keyword);
    const OptionSpec& spec = Row(option);
    for (const OptionChoice& choice : spec.Choices) {
        if (choice.Word == word) {
            return choice.Value;
        }
    }
    throw py::value_error(keyword + "=" + Quoted(word) + " is not " + std::string(spec.ChoiceNoun) +
                          "; it accepts " + OptionValues::ChoiceList(spec));
}

std::vector<RunMetric> KeywordArguments::Metrics(py::handle value)
{
    if (value.is_none()) {
        return {};
    }
    std::string names;
    // A str is iterable too, so it is tested first; otherwise its letters would be taken for
    // names. Bytes would yield ints and are turned away below.
    if (py::isinstance<py::str>(value)) {
        names = Text(value, "metrics");
    } else if (py::isinstance<py::iterable>(value) && !py::isinstance<py::bytes>(value)) {
        for (const py::handle name : value) {
            // The names are joined into the comma-separated form that a plain str has, so ["a",
            // "b"] and "a,b" reach the parser as the same text.
            names.append(names.empty() ? "" : ",").append(Text(name, "each of metrics"));
        }
    } else {
        throw py::type_error("metrics must be a str, a list of str or None, not " +
                             TypeName(value));
    }
    return SummaryMetrics::Parse(names, "metrics");
}

void KeywordArguments::Measure(RunConfig& config, py::handle stopWhen, py::handle metricsFrom,
                               py::handle metrics)
{
    // With None, StopWhen keeps the value the config came with.
    if (const std::optional<std::int32_t> stop = Choice("--stop-when", stopWhen, "stop_when")) {
        config.StopWhen = static_cast<StopCondition>(*stop);
    }
    // None yields the table's default, so that row must have one for this dereference to be valid.
    config.MetricsFrom = *Number("--metrics-from", metricsFrom, "metrics_from");
    config.Metrics = Metrics(metrics);
}

std::optional<std::int32_t> KeywordArguments::GraphScale(py::handle value)
{
    if (value.is_none()) {
        return std::nullopt;
    }
    std::string text;
    const std::optional<std::int64_t> number = WholeNumber(value, "graph_scale", text);
    const OptionSpec& spec = Row("--graph-scale");
    for (const OptionChoice& choice : spec.Choices) {
        // The number is matched by its decimal text against the choice's word, and what is
        // returned is the choice's Value, which need not be the number itself. The text comes from
        // the int, so 0x2 is compared as "2".
        if (number && choice.Word == text) {
            return choice.Value;
        }
    }
    throw py::value_error("graph_scale=" + text + " is not " + std::string(spec.ChoiceNoun) +
                          "; it accepts " + OptionValues::ChoiceList(spec));
}

std::int32_t KeywordArguments::SettingNumber(const SettingSpec& spec, py::handle value,
                                             const std::string& keyword, const std::string& named)
{
    std::string text;
    // `keyword` names the argument alone, for a type error; `named` also carries the value, as in
    // "pbowl_limit=400", for the refusals below.
    const std::optional<std::int64_t> number = WholeNumber(value, keyword, text);
    if (!number || *number < spec.Min || *number > spec.Max) {
        throw py::value_error(named + " is out of range; it accepts " + spec.Describe());
    }
    // The range is tested first, so this message is left for numbers within it. With a range of 0
    // to 100 and a multiple of 10, 45 is refused here and 450 above.
    if (!spec.Accepts(*number)) {
        throw py::value_error(named + " is not a multiple of " + std::to_string(spec.Multiple) +
                              "; it accepts " + spec.Describe());
    }
    return static_cast<std::int32_t>(*number);
}

const SettingSpec& KeywordArguments::Setting(py::handle key, const std::string& where)
{
    if (!py::isinstance<py::str>(key)) {
        throw py::type_error("a setting's name must be a str, not " + TypeName(key));
    }
    // The reference returned is to the table's own row, not a copy, which lets callers compare
    // settings by address.
    const SettingSpec* spec = SettingTable::FindAsWritten(Text(key, "a setting's name"));
    if (spec == nullptr) {
        throw py::value_error(where + ": no setting is called " + Quoted(py::str(key)) +
                              "; the settings are " + SettingTable::Names());
    }
    return *spec;
}

std::vector<SettingValue> KeywordArguments::Settings(const py::dict& settings)
{
    std::vector<SettingValue> values;
    for (const auto& [key, value] : settings) {
        const std::string keyword = py::str(key);
        const std::string named = keyword + "=" + std::string(py::repr(value));
        const SettingSpec& spec = Setting(key, named);
        // A dict cannot repeat a key, but pbowl_limit and pbowl-limit are two keys for one row,
        // and this is where they meet.
        SettingsGivenOnce::Refuse(spec, values, [&] {
            return named + ": " + std::string(spec.Name) + " is given more than once";
        });
        values.push_back({&spec, SettingNumber(spec, value, keyword, named)});
    }
    return values;
}

RunConfig KeywordArguments::Start(py::handle clockStart, py::handle frame, py::handle seeding,
                                  const py::dict& settings, std::int64_t steps)
{
    RunConfig config;
    config.Steps = steps;
    config.FrameSize = Frame(frame);
    config.Seeding = Choice("--seeding", seeding, "seeding");
    config.Settings = Settings(settings);
    // This has to follow the reading of both seeding and settings, since the check weighs each
    // setting against config.Seeding.
    for (const SettingValue& set : config.Settings) {
        RefuseIgnored(*set.Setting, config, std::string(set.Setting->Name));
    }
    // The clock is read even when a start is given, but its reading is used only if neither the
    // argument nor the table supplies one.
    config.ClockStart = Number("--clock-start", clockStart, "clock_start")
                            .value_or(WallClock().SecondsSinceEpoch());
    return config;
}

void KeywordArguments::RefuseIgnored(const SettingSpec& setting, const RunConfig& base,
                                     const std::string& where)
{
    try {
        // The shared check throws CliError, which is turned into a ValueError with the same text
        // for Python callers.
        RunStart::RefuseIgnored(setting, base.Seeding, where, KeywordSpelling());
    } catch (const CliError& refused) {
        throw py::value_error(refused.what());
    }
}

std::vector<SweepAxis> KeywordArguments::Axes(const py::dict& axes, std::int64_t replicates,
                                              const std::vector<SettingValue>& settings)
{
    if (axes.empty()) {
        throw py::value_error("axes: no setting to sweep; give at least one");
    }
    std::vector<SweepAxis> swept;
    // Runs in the grid so far.
    std::int64_t grid = replicates;
    for (const auto& [key, values] : axes) {
        const SettingSpec& spec = Setting(key, "axes");
        const std::string where = "axes[" + std::string(py::repr(key)) + "]";
        RefuseGivenTwice(spec, settings, swept, where);
        // Str and bytes can be iterated as well, so they are named here to get a type error about
        // the whole argument and not about their first element.
        if (py::isinstance<py::str>(values) || py::isinstance<py::bytes>(values) ||
            !py::isinstance<py::iterable>(values)) {
            throw py::type_error(where + " must be an iterable of whole numbers, not " +
                                 TypeName(values));
        }
        SweepAxis axis{&spec, {}};
        std::set<std::int32_t> taken;
        for (const py::handle value : values) {
            // The iterable may be a slow or endless generator that runs inside this loop, so
            // signals are looked at for each value and Ctrl-C can end it.
            if (PyErr_CheckSignals() != 0) {
                throw py::error_already_set();
            }
            const std::int32_t number =
                SettingNumber(spec, value, where, where + " value " + std::string(py::str(value)));
            // The set only finds repeats; axis.Values keeps the order in which the values were
            // given.
            if (!taken.insert(number).second) {
                throw py::value_error(where + " holds " + std::to_string(number) +
                                      " more than once");
            }
            // The grid is checked as it grows, not after the loop, so a long iterable need not be
            // read to its end first. With 10 replicates and a first axis of 3 values, `grid` is
            // 30, and a second axis of 4 values is checked at 30, 60, 90 and 120.
            SweepCall::CheckGrid(grid * static_cast<std::int64_t>(taken.size()), KeywordSpelling());
            axis.Values.push_back(number);
        }
        // An axis without values would multiply the grid to 0 runs.
        if (axis.Values.empty()) {
            throw py::value_error(where + " holds no values");
        }
        grid *= static_cast<std::int64_t>(axis.Values.size());
        // Added only once complete, so the duplicate check for the next key sees this axis but
        // never its own.
        swept.push_back(std::move(axis));
    }
    return swept;
}

std::vector<VariedSetting> KeywordArguments::Vary(const py::dict& vary,
                                                  const std::vector<SettingValue>& settings)
{
    std::vector<VariedSetting> varied;
    for (const auto& [key, range] : vary) {
        const SettingSpec& spec = Setting(key, "vary");
        const std::string where = "vary[" + std::string(py::repr(key)) + "]";
        RefuseGivenTwice(spec, settings, varied, where);
        // A str is a sequence, and "ab" even has length 2, so it is excluded by type. The length
        // is asked for last, because an object that is no sequence may have none.
        if (!py::isinstance<py::sequence>(range) || py::isinstance<py::str>(range) ||
            py::len(range) != 2) {
            throw py::type_error(where + " must be a pair (lo, hi), not " + TypeName(range));
        }
        const py::sequence pair = py::reinterpret_borrow<py::sequence>(range);
        // Here the two ends are checked singly against the setting's range; SweepCall::Varied
        // receives them together, with the pair as written for its messages.
        const std::int64_t lo = Number(pair[0], where + " lo", spec.Min, spec.Max);
        const std::int64_t hi = Number(pair[1], where + " hi", spec.Min, spec.Max);
        varied.push_back(
            SweepCall::Varied(spec, lo, hi, where, py::repr(range), KeywordSpelling()));
    }
    return varied;
}

} // namespace pelloria
