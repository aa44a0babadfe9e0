// SPDX-License-Identifier: MIT
#include "design/RoundProposal.h"

#include "design/DesignRandom.h"
#include "design/LatinHypercube.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pelloria {

// Draws a search round's points and computes the density they are drawn with. A later round's
// constructor fixes the box, the spreads and the centers; Draw and Density then both read them
// without changing them. The two must describe the same mixture, so a change to the split of rows,
// to the windows or to the box in one needs the same change in the other. Draw needs at least one
// center as soon as the round has two rows.
RoundProposal RoundProposal::First(std::int64_t rows)
{
    RoundProposal proposal;
    proposal.RowCount = rows;
    return proposal;
}

RoundProposal::RoundProposal(std::vector<std::pair<double, double>> box,
                             const std::vector<std::vector<double>>& hits,
                             const std::vector<double>& cells, std::int64_t rows,
                             DesignRandom& random)
    : Whole(false), RowCount(rows), Box(std::move(box)), Spreads(cells.size(), SPREAD)
{
    const auto count = static_cast<double>(hits.size());
    // One hit has no deviation to measure, so below two hits the loop is skipped and each spread
    // keeps its initial SPREAD.
    for (std::size_t c = 0; hits.size() >= 2 && c < cells.size(); ++c) {
        double sum = 0;
        double squares = 0;
        for (const std::vector<double>& hit : hits) {
            sum += hit[c];
            squares += hit[c] * hit[c];
        }
        const double mean = sum / count;
        // Rounding can push the difference slightly below zero for nearly equal hits, and its root
        // would then be NaN.
        const double deviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
        // The inner min keeps the lower limit from passing the upper one, which std::clamp
        // requires. A deviation of 0.005 with a cell of 0.02 gives 0.02; a cell of 0.25 gives 0.1.
        Spreads[c] = std::clamp(deviation, std::min(cells[c], SPREAD), SPREAD);
    }
    std::vector<std::size_t> order(hits.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t kept = std::min(MAX_CENTERS, hits.size());
    for (std::size_t i = 0; i < kept; ++i) {
        // A partial shuffle: each step picks from the hits not yet taken, so no hit becomes a
        // center twice.
        std::swap(order[i], order[i + random.Below(order.size() - i)]);
        Centers.push_back(hits[order[i]]);
    }
}

std::pair<double, double> RoundProposal::Window(double center, std::size_t setting) const
{
    // A center at 0.05 with a spread of 0.1 gets [0, 0.15]; Density divides by this cut width, not
    // by twice the spread.
    return {std::max(0.0, center - Spreads[setting]), std::min(1.0, center + Spreads[setting])};
}

std::vector<std::vector<double>> RoundProposal::Draw(std::size_t columns,
                                                     DesignRandom& random) const
{
    if (Whole) {
        return LatinHypercube::Unit(RowCount, columns, random);
    }
    std::vector<std::vector<double>> rows = LatinHypercube::Unit(InBox(), columns, random);
    for (std::vector<double>& row : rows) {
        for (std::size_t c = 0; c < columns; ++c) {
            const auto [a, b] = Box[c];
            // Rounding could land on b, which lies outside the half-open box that Density tests.
            row[c] = std::min(a + row[c] * (b - a), std::nextafter(b, a));
        }
    }
    // Integer halves leave the odd row to the box: of 5 rows, 3 are in the box and 2 around
    // centers.
    for (std::int64_t i = 0; i < RowCount / 2; ++i) {
        const std::vector<double>& center = Centers[random.Below(Centers.size())];
        std::vector<double> row(columns);
        for (std::size_t c = 0; c < columns; ++c) {
            const auto [a, b] = Window(center[c], c);
            row[c] = std::min(a + random.Unit() * (b - a), std::nextafter(b, a));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

double RoundProposal::Density(const std::vector<double>& point) const
{
    if (Whole) {
        return 1;
    }
    const double all = static_cast<double>(RowCount);
    double volume = 1;
    bool inside = true;
    for (std::size_t c = 0; c < point.size(); ++c) {
        volume *= Box[c].second - Box[c].first;
        inside = inside && point[c] >= Box[c].first && point[c] < Box[c].second;
    }
    // The box's share of the rows spread over its volume: 5 of 10 rows in a volume of 0.25 give
    // 0.5 / 0.25 = 2.
    double density = inside ? static_cast<double>(InBox()) / all / volume : 0;
    double around = 0;
    for (const std::vector<double>& center : Centers) {
        double part = 1;
        for (std::size_t c = 0; c < point.size() && part > 0; ++c) {
            const auto [a, b] = Window(center[c], c);
            part = point[c] >= a && point[c] <= b ? part / (b - a) : 0;
        }
        around += part;
    }
    // Centers are picked with equal chance, so their densities are averaged; overlapping windows
    // add up.
    return density +
           static_cast<double>(RowCount / 2) / all * around / static_cast<double>(Centers.size());
}

} // namespace pelloria
