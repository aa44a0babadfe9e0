// SPDX-License-Identifier: MIT
#include "python/ColumnTable.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace py = pybind11;

namespace pelloria {

namespace {

// Hands the vector over to numpy without copying it.
template <typename Number> py::array Array(std::vector<Number>&& values)
{
    // The vector moves to the heap so that its numbers outlive this call. The capsule owns it from
    // then on and deletes it when the last array that refers to it is gone.
    auto* owned = new std::vector<Number>(std::move(values));
    const py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<Number>*>(p); });
    // Naming `owner` as the base makes the array refer to the vector's memory; without a base,
    // pybind11 would copy the numbers.
    return py::array_t<Number>(static_cast<py::ssize_t>(owned->size()), owned->data(), owner);
}

py::array Flags(const std::vector<bool>& flags)
{
    // A vector<bool> packs its flags into bits and has no array of bools to hand over, so these
    // are copied out one by one.
    py::array_t<bool> out(static_cast<py::ssize_t>(flags.size()));
    std::copy(flags.begin(), flags.end(), out.mutable_data());
    return out;
}

py::array Texts(const std::vector<std::string>& texts)
{
    py::array out(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(texts.size())});
    auto** cells = static_cast<PyObject**>(out.mutable_data());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The array holds None until set, and now holds the str's one reference.
        Py_XDECREF(cells[i]);
        // release() passes the new str's reference to the cell. Without it the str would be freed
        // at the end of the statement and the cell would point at nothing.
        cells[i] = py::str(texts[i]).release().ptr();
    }
    return out;
}

py::array Reals(const std::vector<std::optional<double>>& values)
{
    py::array_t<double> out(static_cast<py::ssize_t>(values.size()));
    std::transform(values.begin(), values.end(), out.mutable_data(), [](const auto& value) {
        return value.value_or(std::numeric_limits<double>::quiet_NaN());
    });
    return out;
}

} // namespace

void ColumnTable::Add(std::string name, py::array values)
{
    // None in place of a mask marks a column without empty cells, which is what ToPython tests
    // for.
    Columns.push_back({std::move(name), std::move(values), py::none()});
}

void ColumnTable::AddOptional(std::string name, py::array values, py::array missing)
{
    Columns.push_back({std::move(name), std::move(values), std::move(missing)});
}

ColumnTable ColumnTable::FromSummary(std::vector<SummaryColumn> columns)
{
    ColumnTable table;
    for (SummaryColumn& column : columns) {
        switch (column.Type) {
        case SummaryColumn::Kind::Whole:
            table.Add(std::move(column.Name), Array(std::move(column.Whole)));
            break;
        case SummaryColumn::Kind::Real:
            table.Add(std::move(column.Name), Array(std::move(column.Real)));
            break;
        case SummaryColumn::Kind::Optional:
            // Whole holds a number for the empty cells too; the flags alone tell which cells count
            // as missing.
            table.AddOptional(std::move(column.Name), Array(std::move(column.Whole)),
                              Flags(column.Missing));
            break;
        }
    }
    return table;
}

ColumnTable ColumnTable::FromIndices(const IndexTable& indices)
{
    ColumnTable table;
    table.Add(std::string(METRIC_COLUMN), Texts(indices.Metric));
    table.Add(std::string(METHOD_COLUMN), Texts(indices.Method));
    table.Add(std::string(PARAMETER_COLUMN), Texts(indices.Parameter));
    for (const auto& [name, values] : indices.Indices) {
        table.Add(name, Reals(values));
    }
    return table;
}

// The column arrays are moved out on the way, so a table can be converted once, which the && makes
// the caller spell out.
py::object ColumnTable::ToPython() &&
{
    py::object pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (py::error_already_set& error) {
        // Only a failed import means doing without pandas. Another error raised while pandas loads
        // is passed on, not hidden behind the dict.
        if (!error.matches(PyExc_ImportError)) {
            throw;
        }
    }
    py::dict columns;
    for (Column& column : Columns) {
        py::object values = std::move(column.Values);
        if (!column.Missing.is_none()) {
            // Both array types read True in the mask as a missing cell, so the same flags serve
            // either.
            values = pandas ? pandas.attr("arrays").attr("IntegerArray")(values, column.Missing)
                            : py::module_::import("numpy").attr("ma").attr("MaskedArray")(
                                  values, py::arg("mask") = column.Missing);
        }
        // A dict keeps the order of insertion, which becomes the order of the DataFrame's columns.
        // A repeated name would replace the earlier column.
        columns[py::str(column.Name)] = values;
    }
    if (!pandas) {
        return columns;
    }
    return pandas.attr("DataFrame")(columns);
}

} // namespace pelloria
