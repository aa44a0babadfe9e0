// SPDX-License-Identifier: MIT
#include "formats/GenerationsCsv.h"

#include "base/CliError.h"
#include "base/NumberText.h"
#include "formats/CsvCells.h"
#include "formats/CsvTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pelloria {

namespace {

// The first generation's tolerance: every prior draw at a finite distance passes.
constexpr std::string_view INFINITE = "inf";

// Writes infinity as the word that ParseNumber looks for, so that an infinite tolerance can be
// read back.
std::string Real(double value)
{
    return std::isinf(value) ? std::string(INFINITE) : NumberText::Shortest(value);
}

// The word is taken for floating-point fields only. An integer type has no infinity and
// numeric_limits would give 0 for it, so Generation and Runs go straight to the number parser.
template <typename Number> bool ParseNumber(const std::string& text, Number& out)
{
    if constexpr (std::is_floating_point_v<Number>) {
        if (text == INFINITE) {
            out = std::numeric_limits<Number>::infinity();
            return true;
        }
    }
    return CsvCells::Number(text, out);
}

} // namespace

// The order of the fields must stay that of HEADER and of the indices in Parse. With no
// generations the text is the header line alone.
std::string GenerationsCsv::Text(std::span<const GenerationRecord> generations)
{
    std::string out = std::string(HEADER) + "\n";
    for (const GenerationRecord& g : generations) {
        out += std::to_string(g.Generation) + "," + Real(g.Tolerance) + "," + Real(g.Acceptance) +
               "," + std::to_string(g.Runs) + "," + Real(g.EffectiveSize) + "," +
               Real(g.SeedFloor) + "\n";
    }
    return out;
}

std::vector<GenerationRecord> GenerationsCsv::Parse(std::string_view text, const std::string& where)
{
    const CsvTable table = CsvTable::Parse(text, where);
    // Names and order must both match, since the cells below are taken by fixed index, 0 for the
    // generation to 5 for the seed floor.
    if (table.Header != CsvCells::Of(HEADER)) {
        throw CliError(where + " is not a list of generations: its header is not " +
                       std::string(HEADER));
    }
    std::vector<GenerationRecord> generations;
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        const std::vector<std::string>& row = table.Rows[r];
        GenerationRecord g;
        // The first cell that fails ends the test and refuses the whole text. Rows are numbered
        // from 1 in the message, without the header.
        if (!ParseNumber(row[0], g.Generation) || !ParseNumber(row[1], g.Tolerance) ||
            !ParseNumber(row[2], g.Acceptance) || !ParseNumber(row[3], g.Runs) ||
            !ParseNumber(row[4], g.EffectiveSize) || !ParseNumber(row[5], g.SeedFloor)) {
            throw CliError(where + " row " + std::to_string(r + 1) + " is not a generation's");
        }
        generations.push_back(g);
    }
    return generations;
}

} // namespace pelloria
