// SPDX-License-Identifier: MIT
#include "RunnerArguments.h"

#include "Joined.h"
#include "OptionParser.h"
#include "OptionValues.h"
#include "Printable.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace py = pybind11;

namespace pelloria {

namespace {

std::string TypeName(py::handle value)
{
    return py::str(py::type::handle_of(value).attr("__name__"));
}

} // namespace

std::string RunnerArguments::WholeNumber(py::handle value, const std::string& argument)
{
    if (!py::isinstance<py::bool_>(value) && PyIndex_Check(value.ptr()) != 0) {
        const py::object number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
        if (number) {
            return py::str(number);
        }
        throw py::error_already_set();
    }
    throw py::type_error(
        Joined({argument, " must be a whole number (int), not ", TypeName(value)}));
}

std::string RunnerArguments::Text(py::handle value, const std::string& argument)
{
    std::string text = py::str(value);
    // The runner's messages are C strings: a NUL would end one in the middle.
    if (text.find('\0') != std::string::npos) {
        throw py::value_error(
            Joined({argument, ": '", Printable(text), "' holds a NUL character"}));
    }
    return text;
}

std::string RunnerArguments::SettingName(py::handle key)
{
    if (!py::isinstance<py::str>(key)) {
        throw py::type_error(Joined({"a setting's name must be a str, not ", TypeName(key)}));
    }
    std::string name = Text(key, "a setting's name");
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

void RunnerArguments::Number(const std::string& option, py::handle value,
                             const std::string& argument)
{
    if (!value.is_none()) {
        Args.push_back(Joined({option, "=", WholeNumber(value, argument)}));
    }
}

void RunnerArguments::Frame(py::handle value)
{
    if (value.is_none()) {
        return;
    }
    if (!py::isinstance<py::str>(value)) {
        throw py::type_error(Joined({"frame must be a str or None, not ", TypeName(value)}));
    }
    Args.push_back(Joined({"--frame=", Text(value, "frame")}));
}

void RunnerArguments::Settings(const py::dict& settings)
{
    for (const auto& [key, value] : settings) {
        const std::string name = SettingName(key);
        // A name holding '=' would be split by the runner; ask for it whole.
        const SettingSpec& spec = OptionValues::SettingByName("--set", name);
        Args.push_back(Joined({"--set=", name, "=", WholeNumber(value, std::string(spec.Name))}));
    }
}

void RunnerArguments::Sweeps(const py::dict& axes)
{
    if (axes.empty()) {
        throw py::value_error("--sweep: no setting to sweep; give at least one");
    }
    // Runs in the grid so far, at one run for each combination.
    std::int64_t grid = 1;
    for (const auto& [key, values] : axes) {
        const std::string name = SettingName(key);
        const SettingSpec& spec = OptionValues::SettingByName("--sweep", name);
        const std::string where = Joined({"the values of ", spec.Name});
        if (py::isinstance<py::str>(values) || py::isinstance<py::bytes>(values) ||
            !py::isinstance<py::iterable>(values)) {
            throw py::type_error(where + " must be an iterable of whole numbers, not " +
                                 TypeName(values));
        }
        // Each value is checked as it is taken, and the taking stops at the first
        // the runner would refuse, so that no iterable, however long or endless,
        // is read further than that: a value out of range raises here; a repeated
        // one, or one past the limit of runs, ends the list that the runner then
        // refuses with its own message.
        std::string list;
        std::set<std::int32_t> taken;
        for (const py::handle value : values) {
            if (PyErr_CheckSignals() != 0) {
                throw py::error_already_set();
            }
            const std::string text = WholeNumber(value, where);
            list.append(list.empty() ? "" : ",").append(text);
            const bool repeated =
                !taken.insert(OptionValues::SettingNumber(spec, "--sweep", text)).second;
            if (repeated ||
                grid * static_cast<std::int64_t>(taken.size()) > OptionValues::MAX_RUNS) {
                break;
            }
        }
        grid *= std::max<std::int64_t>(static_cast<std::int64_t>(taken.size()), 1);
        if (list.empty()) {
            throw py::value_error(Joined({"--sweep ", spec.Name, ": no values given"}));
        }
        Args.push_back(Joined({"--sweep=", name, "=", list}));
    }
    // The runner insists on a file for the summary it writes; here the summary is
    // returned, and the name is never opened.
    Args.emplace_back("--summary=summary.csv");
}

void RunnerArguments::Vary(const py::dict& vary)
{
    for (const auto& [key, range] : vary) {
        const std::string name = SettingName(key);
        const SettingSpec& spec = OptionValues::SettingByName("--vary", name);
        const std::string where = Joined({"the range of ", spec.Name});
        if (!py::isinstance<py::sequence>(range) || py::isinstance<py::str>(range) ||
            py::len(range) != 2) {
            throw py::type_error(where + " must be a pair (lo, hi), not " + TypeName(range));
        }
        const py::sequence pair = py::reinterpret_borrow<py::sequence>(range);
        Args.push_back(Joined(
            {"--vary=", name, "=", WholeNumber(pair[0], where), ":", WholeNumber(pair[1], where)}));
    }
    Args.emplace_back("--summary=summary.csv");
}

void RunnerArguments::Flag(const std::string& option, bool given)
{
    if (given) {
        Args.push_back(option);
    }
}

void RunnerArguments::Text(const std::string& option, py::handle value, const std::string& argument)
{
    if (!py::isinstance<py::str>(value)) {
        throw py::type_error(Joined({argument, " must be a str, not ", TypeName(value)}));
    }
    Args.push_back(Joined({option, "=", std::string(py::str(value))}));
}

CliOptions RunnerArguments::Parse() const
{
    return OptionParser::Parse(Args);
}

} // namespace pelloria
