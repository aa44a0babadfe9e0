// SPDX-License-Identifier: MIT
#include "formats/PosteriorCsv.h"

#include "base/CliError.h"
#include "base/NumberText.h"
#include "formats/CsvCells.h"
#include "formats/CsvTable.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"

#include <charconv>

namespace pelloria {

// Writes a posterior's particles as CSV and reads such a text back. The numbers of settings and
// targets vary, so the layout hangs on the neighbouring weight and distance columns: Parse takes
// the names before them as settings and those after them, up to the clock start, as targets. Text
// must therefore keep this order of columns, and a change to it needs the same change in Parse. A
// target without a value is an empty cell in both directions.
std::string PosteriorCsv::Text(std::span<const std::string> settings,
                               std::span<const RunMetric> targets,
                               std::span<const PosteriorParticle> particles)
{
    std::string out(PARTICLE);
    for (const std::string& setting : settings) {
        out.append(",").append(setting);
    }
    out.append(",").append(WEIGHT).append(",").append(DISTANCE);
    for (const RunMetric target : targets) {
        out.append(",").append(SummaryMetrics::Of(target).Name);
    }
    out.append(",").append(SummaryCsv::CLOCK_START).append("\n");
    // The first column is the particle's index in the span. Parse does not read it back: the order
    // of the rows carries it.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const PosteriorParticle& particle = particles[i];
        out += std::to_string(i);
        // The header's names come from `settings` and `targets` but the cells from the particle,
        // so its values must match them in number and order.
        for (const std::int32_t value : particle.Values) {
            out += "," + std::to_string(value);
        }
        out += "," + NumberText::Shortest(particle.Weight) + "," +
               NumberText::Shortest(particle.Distance);
        for (const std::optional<double>& value : particle.Targets) {
            out += "," + (value ? NumberText::Shortest(*value) : std::string());
        }
        out += "," + std::to_string(particle.ClockStart) + "\n";
    }
    return out;
}

Posterior PosteriorCsv::Parse(std::string_view text, const std::string& where)
{
    const CsvTable table = CsvTable::Parse(text, where);
    const std::vector<std::string>& header = table.Header;
    const std::ptrdiff_t weight = table.Column(WEIGHT);
    const std::ptrdiff_t distance = table.Column(DISTANCE);
    // Four columns are the least: particle, weight, distance and clock_start, with no settings or
    // targets. The size is tested before front() and back() are used. `weight < 1` refuses a
    // missing weight column as well as one in first place.
    if (header.size() < 4 || header.front() != PARTICLE ||
        header.back() != SummaryCsv::CLOCK_START || weight < 1 || distance != weight + 1) {
        throw CliError(where + " is not a posterior: its header is not particle, the settings, "
                               "weight, distance, the targets, clock_start");
    }
    Posterior posterior;
    // For particle,a,b,weight,distance,m,clock_start, `weight` is 3 and `distance` 4, so the
    // settings are a and b and the one target is m.
    posterior.Settings.assign(header.begin() + 1, header.begin() + weight);
    posterior.Targets.assign(header.begin() + distance + 1, header.end() - 1);
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        const std::vector<std::string>& row = table.Rows[r];
        const std::string at = where + " row " + std::to_string(r + 1);
        PosteriorParticle particle;
        for (std::ptrdiff_t c = 1; c < weight; ++c) {
            std::int32_t value = 0;
            if (!CsvCells::Number(row[static_cast<std::size_t>(c)], value)) {
                throw CliError(at + " has a setting that is not a whole number");
            }
            particle.Values.push_back(value);
        }
        // The clock start is taken as the last cell, since its index depends on the number of
        // targets.
        if (!CsvCells::Number(row[static_cast<std::size_t>(weight)], particle.Weight) ||
            !CsvCells::Number(row[static_cast<std::size_t>(distance)], particle.Distance) ||
            !CsvCells::Number(row.back(), particle.ClockStart)) {
            throw CliError(at + " has a weight, distance or clock start that is not a number");
        }
        // Stops one short of the end, because the last cell is the clock start read above.
        for (std::size_t c = static_cast<std::size_t>(distance) + 1; c + 1 < row.size(); ++c) {
            double value = 0;
            // Tested before parsing, since an empty cell is a target without a value and not a bad
            // number. The empty entry keeps later values in line with their names.
            if (row[c].empty()) {
                particle.Targets.emplace_back();
            } else if (CsvCells::Number(row[c], value)) {
                particle.Targets.emplace_back(value);
            } else {
                throw CliError(at + " has a target value that is not a number");
            }
        }
        posterior.Particles.push_back(std::move(particle));
    }
    return posterior;
}

} // namespace pelloria
