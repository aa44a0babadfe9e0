// SPDX-License-Identifier: MIT
#pragma once

#include "formats/CsvHistoryWriter.h"
#include "run/RunObserver.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelloria {

// The counts of each sample of a run, written straight into the numpy array whose
// rows become the columns of --csv. numpy allocates it, with the GIL held, before
// the run: its large arrays sit on huge pages, where a freshly allocated vector
// takes a page fault every 4 KiB of the history. The columns are the rows of one
// block, which pandas takes as its own without copying it.
class HistoryColumns final : public RunObserver {
public:
    // Room for `rows` samples, as many as the run gives.
    explicit HistoryColumns(std::int64_t rows)
        : Block({pybind11::ssize_t{3}, static_cast<pybind11::ssize_t>(rows)}), Rows(rows),
          At(Block.mutable_data())
    {
    }

    // Called on the run's thread, without the GIL: it touches only the block's memory.
    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override
    {
        At[Next] = step;
        At[Rows + Next] = pbowls;
        At[2 * Rows + Next] = cbowls;
        ++Next;
    }

    // The history as a DataFrame, or a dict of numpy arrays without pandas; with the
    // GIL held, after the run. A run that stopped early has the rows it filled.
    pybind11::object ToPython() &&
    {
        pybind11::list names;
        for (const std::string_view name : CsvHistoryWriter::Columns) {
            names.append(pybind11::str(std::string(name)));
        }
        if (Next < Rows) {
            Block = pybind11::array_t<std::int64_t>(
                Block[pybind11::make_tuple(
                          pybind11::slice(pybind11::none(), pybind11::none(), pybind11::none()),
                          pybind11::slice(0, Next, 1))]
                    .attr("copy")());
        }
        try {
            return pybind11::module_::import("pandas").attr("DataFrame")(
                Block.attr("T"), pybind11::arg("columns") = names);
        } catch (pybind11::error_already_set& error) {
            if (!error.matches(PyExc_ImportError)) {
                throw;
            }
        }
        pybind11::dict columns;
        for (pybind11::ssize_t c = 0; c < 3; ++c) {
            columns[names[c]] = Block[pybind11::int_(c)];
        }
        return columns;
    }

private:
    pybind11::array_t<std::int64_t> Block;
    std::int64_t Rows;
    std::int64_t* At;
    std::int64_t Next = 0;
};

} // namespace pelloria
