// SPDX-License-Identifier: MIT
#pragma once

#include "options/ArgumentSpelling.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pelloria {

// How PRIM peels and how small a box it keeps: --peel-alpha, --min-mass, --boxes-max.
struct PrimSettings {
    double PeelAlpha = 0.05;
    double MinMass = 0.05;
    std::int64_t BoxesMax = 3;
    // A peel takes at most this share of a box.
    static constexpr double MAX_PEEL_ALPHA = 0.5;

    // Throws CliError, the arguments written as `spelling` writes them, for a peel
    // that would take half a box or more, or a share outside (0, 1).
    void Check(const ArgumentSpelling& spelling) const;
};

// The rows PRIM reads: each row's point, the share of its `Runs` runs in which the
// outcome held, and its weight (empty: all 1), the prior's density over the
// density the rows were drawn from. Ranges are the settings' full ranges.
struct PrimRows {
    std::vector<std::vector<double>> Points;
    std::vector<double> Shares;
    std::vector<double> Weights;
    std::int64_t Runs = 1;
    std::vector<std::pair<double, double>> Ranges;

    double Weight(std::size_t row) const { return Weights.empty() ? 1.0 : Weights[row]; }
};

// One restriction of a box: the setting's limits, both inside, and its
// quasi-p-value: the binomial probability of the box's hits among its runs, were the
// runs' chance of a hit the density of the box without this restriction.
struct PrimLimit {
    std::size_t Setting = 0;
    double Lo = 0;
    double Hi = 0;
    double QuasiP = 1;
};

// A box's coverage (its share of the weighted hits of all the rows), density (the
// weighted share of hits among its rows) and mass (its weighted share of all the
// rows).
struct PrimShares {
    double Coverage = 0;
    double Density = 0;
    double Mass = 0;
};

struct PrimBox {
    // Every setting's limits; a setting it does not restrict has its full range.
    std::vector<std::pair<double, double>> Limits;
    // The settings it restricts, in the settings' order.
    std::vector<PrimLimit> Restricted;
    PrimShares Shares;
    // The rows inside it, of those that the boxes before it leave.
    std::vector<std::size_t> Rows;
    // The peeling trajectory, the whole box first, and the step chosen from it.
    std::vector<PrimShares> Trajectory;
    std::size_t Chosen = 0;
};

// The Patient Rule Induction Method (Friedman and Fisher 1999). From the whole
// range, each peel takes off the PeelAlpha share of the box's rows at one end of
// one setting, that which leaves the highest density, until a further peel would
// leave fewer than MinMass of all the rows. The box kept is the largest of the
// trajectory whose density is within one standard error of the highest on it;
// pasting then widens it by the same share while its density stays within that
// error of the chosen box's. A restriction without which the density stays
// within its standard error tells nothing from chance and is dropped, the
// weakest first. The
// next box is sought on the rows the boxes before it leave, while it is denser
// than those rows are and restricts something, up to BoxesMax.
class PrimBoxes {
public:
    static std::vector<PrimBox> Find(const PrimRows& rows, const PrimSettings& settings);
    // P(X >= hits) for X binomial over `runs` runs of chance `p`.
    static double UpperTail(std::int64_t runs, std::int64_t hits, double p);
    static bool Inside(const std::vector<std::pair<double, double>>& limits,
                       const std::vector<double>& point);
};

} // namespace pelloria
