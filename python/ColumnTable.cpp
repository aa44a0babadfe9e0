// SPDX-License-Identifier: MIT
#include "ColumnTable.h"

#include <pybind11/numpy.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace py = pybind11;

namespace pelloria {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

template <typename Number> bool Parse(std::string_view cell, Number& value)
{
    const char* end = cell.data() + cell.size();
    const auto [ptr, error] = std::from_chars(cell.data(), end, value);
    return !cell.empty() && ptr == end && error == std::errc();
}

// Hands the vector over to numpy without copying it.
template <typename Number> py::array Array(std::vector<Number>&& values)
{
    auto* owned = new std::vector<Number>(std::move(values));
    const py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<Number>*>(p); });
    return py::array_t<Number>(static_cast<py::ssize_t>(owned->size()), owned->data(), owner);
}

} // namespace

void ColumnTable::Add(std::string name, Values values)
{
    Columns.emplace_back(std::move(name), std::move(values));
}

ColumnTable ColumnTable::FromCsv(const std::string& text)
{
    std::vector<std::string_view> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (lines.empty()) {
        throw std::runtime_error("a table without a header");
    }
    const std::vector<std::string_view> names = Split(lines.front(), ',');
    std::vector<std::vector<std::string_view>> cells(names.size());
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string_view> values = Split(lines[row], ',');
        if (values.size() != names.size()) {
            throw std::runtime_error("a table row without a cell for each column");
        }
        for (std::size_t c = 0; c < names.size(); ++c) {
            cells[c].push_back(values[c]);
        }
    }
    ColumnTable table;
    for (std::size_t c = 0; c < names.size(); ++c) {
        std::vector<std::int64_t> whole;
        bool allWhole = true;
        for (const std::string_view cell : cells[c]) {
            std::int64_t value = 0;
            allWhole = allWhole && Parse(cell, value);
            whole.push_back(value);
        }
        if (allWhole) {
            table.Add(std::string(names[c]), std::move(whole));
            continue;
        }
        std::vector<double> real;
        for (const std::string_view cell : cells[c]) {
            double value = std::numeric_limits<double>::quiet_NaN();
            if (!cell.empty() && !Parse(cell, value)) {
                throw std::runtime_error("a table cell that is not a number");
            }
            real.push_back(value);
        }
        table.Add(std::string(names[c]), std::move(real));
    }
    return table;
}

py::object ColumnTable::ToPython() &&
{
    py::dict columns;
    for (auto& [name, values] : Columns) {
        columns[py::str(name)] =
            std::visit([](auto& numbers) { return Array(std::move(numbers)); }, values);
    }
    py::object pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (py::error_already_set& error) {
        if (!error.matches(PyExc_ImportError)) {
            throw;
        }
        return columns;
    }
    return pandas.attr("DataFrame")(columns);
}

} // namespace pelloria
