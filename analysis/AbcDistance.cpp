// SPDX-License-Identifier: MIT
#include "analysis/AbcDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace pelloria {

namespace {

// Measures how far a run's target values lie from the observed ones, each difference taken in
// units of how much that target varies between runs. MedianAbsoluteDeviations comes first and
// gives one scale per target. Constant then fills in, in place, the scales left at 0 and returns
// the targets that still have none. Between divides by the scales held in the object, so a scale
// of 0 is fit only for a target that both sides lack.
double Median(std::vector<double> values)
{
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half),
                     values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1) {
        return upper;
    }
    // nth_element left nothing larger in front of index half, so the lower middle is the maximum
    // there: 4, 1, 3, 2 gives upper 3, lower 2 and 2.5.
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
    return (lower + upper) / 2;
}

std::vector<double> Present(std::span<const TargetValues> runs, std::size_t target)
{
    std::vector<double> values;
    values.reserve(runs.size());
    for (const TargetValues& run : runs) {
        if (run.at(target)) {
            values.push_back(*run[target]);
        }
    }
    return values;
}

} // namespace

std::vector<double> AbcDistance::MedianAbsoluteDeviations(std::span<const TargetValues> runs)
{
    const std::size_t targets = runs.empty() ? 0 : runs.front().size();
    std::vector<double> scales(targets, 0.0);
    for (std::size_t t = 0; t < targets; ++t) {
        std::vector<double> values = Present(runs, t);
        // Median reads an element and needs at least one value.
        if (values.empty()) {
            continue;
        }
        const double centre = Median(values);
        // The copy is reused for the deviations: 1, 2, 4, 9 has median 3, deviations 2, 1, 1, 6
        // and so scale 1.5.
        for (double& value : values) {
            value = std::abs(value - centre);
        }
        scales[t] = Median(values);
    }
    return scales;
}

std::vector<std::size_t> AbcDistance::Constant(std::span<const TargetValues> runs,
                                               std::vector<double>& scales)
{
    std::vector<std::size_t> constant;
    for (std::size_t t = 0; t < scales.size(); ++t) {
        if (scales[t] > 0) {
            continue;
        }
        std::vector<double> values = Present(runs, t);
        if (values.empty()) {
            constant.push_back(t);
            continue;
        }
        const double centre = Median(values);
        double sum = 0;
        for (const double value : values) {
            sum += std::abs(value - centre);
        }
        // For 5, 5, 5, 9 the median deviation is 0, but this mean is 4 / 4 = 1.
        scales[t] = sum / static_cast<double>(values.size());
        if (!(scales[t] > 0)) {
            constant.push_back(t);
        }
    }
    return constant;
}

double AbcDistance::Between(const TargetValues& run, const TargetValues& observed) const
{
    if (run.size() != Scales.size() || observed.size() != Scales.size()) {
        throw std::logic_error("AbcDistance: values of other targets");
    }
    double sum = 0;
    for (std::size_t t = 0; t < Scales.size(); ++t) {
        if (run[t].has_value() != observed[t].has_value()) {
            return std::numeric_limits<double>::infinity();
        }
        if (run[t]) {
            // Steps of 2 and 1.5 scales add 4 and 2.25, a distance of 2.5.
            const double step = (*run[t] - *observed[t]) / Scales[t];
            sum += step * step;
        }
    }
    return std::sqrt(sum);
}

} // namespace pelloria
