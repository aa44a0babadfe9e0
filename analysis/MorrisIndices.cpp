// SPDX-License-Identifier: MIT
#include "analysis/MorrisIndices.h"

#include "analysis/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pelloria {

namespace {

// The setting each step of each trajectory changes, and by how much in the unit scale.
struct Step {
    std::size_t Setting = 0;
    double Delta = 0;
};

// Returns the steps trajectory by trajectory, k to each, so that step j of trajectory t is at t *
// k + j. With k = 3 a trajectory is 4 rows: 8 rows give 2 trajectories and 6 steps.
std::vector<Step> Steps(const Design& design)
{
    const std::size_t k = design.Spec.Vary.size();
    const std::size_t length = k + 1;
    const std::size_t rows = design.Values.size();
    if (k == 0 || rows % length != 0 || design.Unit.size() != rows) {
        throw std::invalid_argument("a Morris design's rows are not whole trajectories");
    }
    std::vector<Step> steps;
    for (std::size_t t = 0; t < rows / length; ++t) {
        std::vector<bool> moved(k, false);
        for (std::size_t j = 0; j < k; ++j) {
            const std::vector<double>& from = design.Unit[t * length + j];
            const std::vector<double>& to = design.Unit[t * length + j + 1];
            // k, which is no setting's position, stands for "none changed yet".
            std::size_t changed = k;
            for (std::size_t c = 0; c < k; ++c) {
                // The comparison is exact, so a setting that a step leaves alone must have the
                // identical double in both rows.
                if (to[c] != from[c]) {
                    if (changed != k) {
                        throw std::invalid_argument("a Morris step changes more than one setting");
                    }
                    changed = c;
                }
            }
            // With k steps that each move one setting, ruling out repeats means every setting
            // moves exactly once. MorrisIndices relies on this to fill every slot of its effects,
            // and on each Delta being nonzero. The test for k comes first because moved[k] would
            // be out of range.
            if (changed == k || moved[changed]) {
                throw std::invalid_argument(
                    "a Morris trajectory does not change each setting once");
            }
            moved[changed] = true;
            steps.push_back({changed, to[changed] - from[changed]});
        }
    }
    return steps;
}

} // namespace

// The result is indexed [metric][setting], in the order of `rows` and of Spec.Vary. `skipped`
// needs an entry for each metric, and each metric's Means one value per design row.
std::vector<std::vector<IndexRow>> MorrisIndices(const Design& design,
                                                 const std::vector<ReplicateRows>& rows,
                                                 const std::vector<bool>& skipped)
{
    const std::vector<Step> steps = Steps(design);
    const std::size_t k = design.Spec.Vary.size();
    const std::size_t trajectories = design.Values.size() / (k + 1);
    const auto n = static_cast<double>(trajectories);

    // effects[m][c * trajectories + t]; and each trajectory's |effects| of every
    // metric side by side, for the bootstrap.
    std::vector<std::vector<double>> effects(rows.size(), std::vector<double>(k * trajectories));
    const std::size_t width = rows.size() * k;
    std::vector<double> table(trajectories * width);
    for (std::size_t m = 0; m < rows.size(); ++m) {
        for (std::size_t t = 0; t < trajectories; ++t) {
            for (std::size_t j = 0; j < k; ++j) {
                const Step& step = steps[t * k + j];
                // A trajectory has one row more than it has steps, so rows and steps count
                // differently: with k = 3, t = 1 and j = 2 the step is number 5, but it runs from
                // row 6 to row 7.
                const std::size_t row = t * (k + 1) + j;
                // Delta keeps its sign, so a step down is credited correctly: means going from 3
                // to 1 over a Delta of -0.5 give an effect of 4.
                const double effect = (rows[m].Means[row + 1] - rows[m].Means[row]) / step.Delta;
                effects[m][step.Setting * trajectories + t] = effect;
                table[t * width + m * k + step.Setting] = std::abs(effect);
            }
        }
    }
    // Each setting's sum of 1 / |Δ| over its steps.
    std::vector<double> inverseDelta(k, 0.0);
    for (const Step& step : steps) {
        inverseDelta[step.Setting] += 1 / std::abs(step.Delta);
    }
    // A negative Bootstrap is raised to 0 before the cast, which would otherwise turn it into a
    // huge count.
    const auto resamples = static_cast<std::size_t>(std::max(design.Spec.Bootstrap, 0));
    const std::vector<double> sums = Resampler(design.Spec.Seed).Sums(table, width, resamples);

    std::vector<std::vector<IndexRow>> out(rows.size());
    for (std::size_t m = 0; m < rows.size(); ++m) {
        for (std::size_t c = 0; c < k; ++c) {
            IndexRow row;
            row.Parameter = design.Spec.Vary[c].Name;
            // A skipped metric still gets its k rows, each with the parameter's name alone.
            if (!skipped[m]) {
                const double* of = effects[m].data() + c * trajectories;
                double sum = 0;
                double absolute = 0;
                for (std::size_t t = 0; t < trajectories; ++t) {
                    sum += of[t];
                    absolute += std::abs(of[t]);
                }
                row.Mu = sum / n;
                // Effects of 2 and -2 cancel to a mu of 0, but give a mu* of 2 and a sigma of
                // sqrt(8), about 2.83.
                row.MuStar = absolute / n;
                // One trajectory has no spread, and n - 1 would be a division by zero, so sigma
                // stays empty.
                if (trajectories >= 2) {
                    double squares = 0;
                    for (std::size_t t = 0; t < trajectories; ++t) {
                        squares += (of[t] - *row.Mu) * (of[t] - *row.Mu);
                    }
                    row.Sigma = std::sqrt(squares / (n - 1));
                }
                std::vector<double> estimates;
                for (std::size_t r = 0; r < resamples; ++r) {
                    // Each resample's sums are laid out like a row of `table`, so the same m * k +
                    // c finds this metric and setting.
                    estimates.push_back(sums[r * width + m * k + c] / n);
                }
                row.MuStarConf = Resampler::HalfWidth(estimates);
                if (rows[m].Runs >= 2) {
                    // For a MeanNoise of 0.5 and steps of |Δ| = 0.5, the first root is 1, the
                    // second about 0.80 and inverseDelta / n is 2, which gives about 1.60.
                    row.MuStarNoise = std::sqrt(2 * rows[m].MeanNoise()) *
                                      std::sqrt(2 / std::numbers::pi) * inverseDelta[c] / n;
                }
            }
            out[m].push_back(std::move(row));
        }
    }
    return out;
}

} // namespace pelloria
