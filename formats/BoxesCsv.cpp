// SPDX-License-Identifier: MIT
#include "formats/BoxesCsv.h"

#include "base/CliError.h"
#include "base/NumberText.h"
#include "formats/CsvCells.h"

#include <array>
#include <charconv>
#include <sstream>

namespace pelloria {

namespace {

// Writes box limits as CSV and reads them back, with COLUMNS giving the header and its order to
// both directions. Text puts out the header and one line a row; Read insists on that same header,
// then splits each line with CsvCells and takes the cells by position. Both spell those positions
// out by hand, so a change to COLUMNS needs a matching change in each.
constexpr std::array COLUMNS{BoxesCsv::BOX,     BoxesCsv::SETTING, BoxesCsv::LO,
                             BoxesCsv::HI,      BoxesCsv::QUASI_P, BoxesCsv::COVERAGE,
                             BoxesCsv::DENSITY, BoxesCsv::MASS,    BoxesCsv::SEED_SHARE};

} // namespace

std::string BoxesCsv::Text(const std::vector<BoxLimitRow>& rows)
{
    std::string out;
    for (const std::string_view column : COLUMNS) {
        out.append(out.empty() ? "" : ",").append(column);
    }
    out += '\n';
    for (const BoxLimitRow& row : rows) {
        // Setting goes in unquoted, so it must hold no comma or line break if Read is to get it
        // back. A missing SeedShare leaves the last cell empty.
        out += std::to_string(row.Box) + ',' + row.Setting + ',' + std::to_string(row.Lo) + ',' +
               std::to_string(row.Hi) + ',' + NumberText::Shortest(row.QuasiP) + ',' +
               NumberText::Shortest(row.Coverage) + ',' + NumberText::Shortest(row.Density) + ',' +
               NumberText::Shortest(row.Mass) + ',' +
               (row.SeedShare ? NumberText::Shortest(*row.SeedShare) : std::string()) + '\n';
    }
    return out;
}

std::vector<BoxLimitRow> BoxesCsv::Read(const std::string& text, const std::string& option)
{
    std::istringstream lines(text);
    std::string line;
    std::string header;
    for (const std::string_view column : COLUMNS) {
        header.append(header.empty() ? "" : ",").append(column);
    }
    // The match is exact: empty text is refused, and so is a header ending in a carriage return,
    // which getline leaves on the line.
    if (!std::getline(lines, line) || line != header) {
        throw CliError(option + ": not a boxes file: its header is not '" + header + "'");
    }
    std::vector<BoxLimitRow> rows;
    for (std::size_t number = 2; std::getline(lines, line); ++number) {
        const std::vector<std::string> cells = CsvCells::Of(line);
        BoxLimitRow row;
        // The cell count is tested first, and the chain stops there if it is wrong, so no index
        // below runs past the end.
        const bool read =
            cells.size() == COLUMNS.size() && CsvCells::Number(cells[0], row.Box) &&
            !cells[1].empty() && CsvCells::Number(cells[2], row.Lo) &&
            CsvCells::Number(cells[3], row.Hi) && CsvCells::Number(cells[4], row.QuasiP) &&
            CsvCells::Number(cells[5], row.Coverage) && CsvCells::Number(cells[6], row.Density) &&
            CsvCells::Number(cells[7], row.Mass);
        double share = 0;
        if (!read || (!cells[8].empty() && !CsvCells::Number(cells[8], share))) {
            throw CliError(option + ": line " + std::to_string(number) + " is not a box's row");
        }
        row.Setting = cells[1];
        // An empty cell leaves SeedShare without a value, which is not the same as a share of 0.
        if (!cells[8].empty()) {
            row.SeedShare = share;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace pelloria
