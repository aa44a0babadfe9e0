// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pelloria {

class DesignRandom;

// Where a round of --find draws its rows in the unit cube, and the density it
// draws them with, from which the rows' weights keep the boxes' shares true to the
// prior (uniform) ranges. The first round is a Latin hypercube of the whole cube.
// A later round draws half its rows (the larger half) as a Latin hypercube inside
// the best box, and half around the rows where the outcome held: each around one
// of at most MAX_CENTERS of them, drawn at random, uniform within a spread of it
// on every setting, cut at the cube's faces. A setting's spread is the standard
// deviation of the hits on it, so that the rows close in on a narrow regime, but
// not above SPREAD nor below one cell of the setting; with one hit, SPREAD.
class RoundProposal {
public:
    static constexpr double SPREAD = 0.1;
    static constexpr std::size_t MAX_CENTERS = 256;

    // The first round's: `rows` of the whole cube.
    static RoundProposal First(std::int64_t rows);
    // `box` is each setting's cells [a, b); `hits` the points where the outcome
    // held, not empty; `cells` each setting's cell width. The centers are drawn
    // from the hits with `random`.
    RoundProposal(std::vector<std::pair<double, double>> box,
                  const std::vector<std::vector<double>>& hits, const std::vector<double>& cells,
                  std::int64_t rows, DesignRandom& random);

    std::vector<std::vector<double>> Draw(std::size_t columns, DesignRandom& random) const;
    // The density the rows are drawn with at `point`.
    double Density(const std::vector<double>& point) const;
    std::int64_t Rows() const { return RowCount; }

private:
    std::int64_t InBox() const { return RowCount - RowCount / 2; }
    std::pair<double, double> Window(double center, std::size_t setting) const;

    RoundProposal() = default;

    bool Whole = true;
    std::int64_t RowCount = 0;
    std::vector<std::pair<double, double>> Box;
    std::vector<std::vector<double>> Centers;
    std::vector<double> Spreads;
};

} // namespace pelloria
