// SPDX-License-Identifier: MIT
#include "analysis/RejectionAbc.h"

#include "analysis/AbcDistance.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "formats/CsvCells.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"
#include "model/SettingTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace pelloria {

// Turns a table of finished runs into a posterior by keeping those closest to the observation.
// Columns are resolved first, then every row is parsed into a particle, and only then are the
// scales computed, since they depend on all the runs together. Distances, ranking and the cut
// follow, and equal weights come last, when the number of survivors is known. Mistakes in the
// input end in a CliError, so a posterior that is returned holds at least one particle.
Posterior RejectionAbc::Of(const CsvTable& summary, std::span<const RunMetric> targets,
                           const TargetValues& observed, double fraction, const std::string& where,
                           const std::string& targetOption)
{
    Posterior posterior;
    std::vector<std::size_t> settingColumns;
    for (std::size_t c = 0; c < summary.Header.size(); ++c) {
        // Settings are recognised by their header name, and each particle's Values follow the same
        // column order as posterior.Settings.
        if (SettingTable::Find(summary.Header[c]) != nullptr) {
            settingColumns.push_back(c);
            posterior.Settings.push_back(summary.Header[c]);
        }
    }
    const std::ptrdiff_t clock = summary.Column(SummaryCsv::CLOCK_START);
    if (settingColumns.empty() || clock < 0) {
        throw CliError(where + " is not a summary: it has no setting or clock_start column");
    }
    std::vector<std::size_t> targetColumns;
    for (const RunMetric target : targets) {
        const std::string& name = SummaryMetrics::Of(target).Name;
        const std::ptrdiff_t column = summary.Column(name);
        if (column < 0) {
            throw CliError(targetOption + ": " + where + " has no column " + name +
                           "; run the design with --metrics naming it");
        }
        targetColumns.push_back(static_cast<std::size_t>(column));
        posterior.Targets.push_back(name);
    }
    std::vector<TargetValues> runs;
    std::vector<PosteriorParticle> all;
    for (std::size_t r = 0; r < summary.Rows.size(); ++r) {
        const std::vector<std::string>& row = summary.Rows[r];
        // Rows are counted from 1 in messages, the header not included.
        const std::string at = where + " row " + std::to_string(r + 1);
        PosteriorParticle particle;
        for (const std::size_t c : settingColumns) {
            std::int32_t value = 0;
            if (!CsvCells::Number(row[c], value)) {
                throw CliError(at + " has '" + Printable(row[c]) + "' for " + summary.Header[c]);
            }
            particle.Values.push_back(value);
        }
        if (!CsvCells::Number(row[static_cast<std::size_t>(clock)], particle.ClockStart)) {
            throw CliError(at + " has a clock_start that is not a whole number");
        }
        for (const std::size_t c : targetColumns) {
            double value = 0;
            // An empty cell means that the run lacks this target, which is kept apart from a value
            // of 0. Text that is no number is an error.
            if (row[c].empty()) {
                particle.Targets.emplace_back();
            } else if (CsvCells::Number(row[c], value)) {
                particle.Targets.emplace_back(value);
            } else {
                throw CliError(at + " has '" + Printable(row[c]) + "' for " + summary.Header[c]);
            }
        }
        // Copied before the particle is moved into `all`, which may leave its Targets empty.
        runs.push_back(particle.Targets);
        all.push_back(std::move(particle));
    }
    if (all.empty()) {
        throw CliError(where + " has no runs");
    }
    std::vector<double> scales = AbcDistance::MedianAbsoluteDeviations(runs);
    const std::vector<std::size_t> constant = AbcDistance::Constant(runs, scales);
    if (!constant.empty()) {
        throw CliError(targetOption + ": " + posterior.Targets[constant.front()] +
                       " is the same in every run of " + where +
                       " (or none has it), so it cannot tell settings apart");
    }
    const AbcDistance distance(scales);
    for (PosteriorParticle& particle : all) {
        particle.Distance = distance.Between(particle.Targets, observed);
    }
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so runs at equal distance keep the summary's order and the cut falls on the same
    // runs each time.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return all[a].Distance < all[b].Distance;
    });
    // The small subtraction keeps rounding error from adding a run: 0.07 * 100 is slightly above 7
    // in doubles and would otherwise round up to 8. A true fraction still rounds up, 0.25 of 10
    // runs giving 3.
    const auto kept = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(all.size()) - 1e-9)));
    for (std::size_t i = 0; i < kept && i < order.size(); ++i) {
        // Runs at an infinite distance are not replaced by others, so fewer than `kept` may
        // remain.
        if (std::isfinite(all[order[i]].Distance)) {
            posterior.Particles.push_back(all[order[i]]);
        }
    }
    if (posterior.Particles.empty()) {
        throw CliError("--accept: no run of " + where +
                       " has the targets the observation has (or lacks)");
    }
    // Divided by the number that remained, not by `kept`, so that the weights sum to 1.
    for (PosteriorParticle& particle : posterior.Particles) {
        particle.Weight = 1.0 / static_cast<double>(posterior.Particles.size());
    }
    return posterior;
}

} // namespace pelloria
