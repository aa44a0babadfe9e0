// SPDX-License-Identifier: MIT
#include "python/FrameDesign.h"

#include "base/Printable.h"
#include "model/SettingSpec.h"
#include "python/KeywordArguments.h"
#include "python/KeywordSpelling.h"
#include "sweep/SweepCall.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace pelloria {

namespace {

// Reads a pandas DataFrame into a Design and raises a Python error at the first mistake. Is tells
// whether an object is a DataFrame, which Read takes for granted. Read matches the column names to
// settings, then checks the number of runs, and only then converts cells, so the size is settled
// before the long work. Cell takes plain ints and floats by a short path and leaves the rest, with
// the wording of most refusals, to KeywordArguments. The calls use Python objects throughout and
// so need the GIL.
std::string Repr(py::handle value)
{
    return Printable(std::string(py::repr(value)));
}

// One cell's value for its column's setting; `column` names the column.
std::int32_t Cell(const SettingSpec& spec, py::handle cell, const std::string& column,
                  std::size_t row)
{
    // A value the setting takes at once, without a message made for each cell.
    std::optional<std::int64_t> quick;
    // The exact check leaves out bool, a subclass of int, so True is not taken as 1 but reaches
    // the type error below.
    if (PyLong_CheckExact(cell.ptr()) != 0) {
        int overflow = 0;
        const long long value = PyLong_AsLongLongAndOverflow(cell.ptr(), &overflow);
        // An int beyond 64 bits sets `overflow` without raising, leaves `quick` empty and is
        // refused further down with its full value.
        if (overflow == 0) {
            quick = value;
        }
    } else if (PyFloat_CheckExact(cell.ptr()) != 0) {
        const double value = PyFloat_AS_DOUBLE(cell.ptr());
        // Within the setting's range, a whole double's int is exact.
        if (value >= static_cast<double>(spec.Min) && value <= static_cast<double>(spec.Max) &&
            value == std::trunc(value)) {
            quick = static_cast<std::int64_t>(value);
        }
    }
    if (quick && *quick >= spec.Min && *quick <= spec.Max && spec.Accepts(*quick)) {
        return static_cast<std::int32_t>(*quick);
    }
    const std::string where = column + ", row " + std::to_string(row);
    const std::string named = where + ": " + Repr(cell);
    if (PyFloat_Check(cell.ptr()) != 0) {
        const double value = PyFloat_AsDouble(cell.ptr());
        // Infinity equals its own trunc and needs the isfinite test; 40.5 fails against 40. Past
        // this point the conversion to int cannot fail for want of a whole value.
        if (!std::isfinite(value) || value != std::trunc(value)) {
            throw py::value_error(named + " is not a whole number; it accepts " + spec.Describe());
        }
        // A whole float's int is exact, however large.
        return KeywordArguments::SettingNumber(
            spec, py::int_(py::reinterpret_borrow<py::object>(cell)), where, named);
    }
    // A bool offers __index__ like an int, so it has to be refused by type.
    if (py::isinstance<py::bool_>(cell) || PyIndex_Check(cell.ptr()) == 0) {
        throw py::type_error(where + " must be a whole number (an int or a whole float), not " +
                             std::string(py::str(py::type::handle_of(cell).attr("__name__"))));
    }
    return KeywordArguments::SettingNumber(spec, cell, where, named);
}

} // namespace

bool FrameDesign::Is(py::handle design)
{
    if (py::isinstance<py::str>(design)) {
        return false;
    }
    // No DataFrame exists before pandas is imported.
    const py::object pandas = py::module_::import("sys").attr("modules").attr("get")("pandas");
    return !pandas.is_none() && py::isinstance(design, pandas.attr("DataFrame"));
}

Design FrameDesign::Read(py::handle frame, std::int64_t replicates)
{
    std::vector<const SettingSpec*> settings;
    std::vector<std::string> names;
    std::vector<py::list> columns;
    // items() gives each column in its place, one of a repeated name too.
    for (const py::handle item : frame.attr("items")()) {
        const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
        const SettingSpec& spec = KeywordArguments::Setting(pair[0], "design");
        names.push_back("design column " + Repr(pair[0]));
        // Settings are compared by the address of their table row, so pbowl_limit and pbowl-limit
        // count as the same one.
        if (std::find(settings.begin(), settings.end(), &spec) != settings.end()) {
            throw py::value_error(names.back() + ": " + std::string(spec.Name) +
                                  " is given more than once");
        }
        settings.push_back(&spec);
        // tolist() turns numpy's numbers into Python's own ints and floats, the types that Cell's
        // short path accepts.
        columns.emplace_back(pair[1].attr("tolist")());
    }
    if (settings.empty()) {
        throw py::value_error("design: the DataFrame has no columns; each names a setting");
    }
    const std::size_t rows = py::len(frame);
    if (rows == 0) {
        throw py::value_error("design: the DataFrame has no rows; each row is a design row");
    }
    SweepCall::CheckRuns(static_cast<std::int64_t>(rows), replicates, KeywordSpelling());
    std::vector<std::vector<std::int32_t>> values(rows);
    for (std::size_t c = 0; c < settings.size(); ++c) {
        for (std::size_t row = 0; row < rows; ++row) {
            // Going column by column appends one value to each row in the order of `settings`.
            // With several bad cells, the error names the leftmost bad column, even if another
            // column fails in an earlier row.
            values[row].push_back(Cell(*settings[c], columns[c][row], names[c], row));
        }
    }
    return SweepCall::Given(settings, std::move(values));
}

} // namespace pelloria
