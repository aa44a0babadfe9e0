// SPDX-License-Identifier: MIT
#include "analysis/PrccIndices.h"

#include "analysis/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace pelloria {

namespace {

// The share of a rank column's variance left once the other settings' linear part
// is taken out, at or below which the column counts as fixed by them: an exact
// dependency leaves only rounding, about 1e-15, and a share this small would leave
// the index to the rounding anyway.
constexpr double DEPENDENT = 1e-9;

// One column's rows in ascending order of value, and where each run of equal
// values begins in that order, with the number of rows last.
struct RankOrder {
    std::vector<std::size_t> Rows;
    std::vector<std::size_t> Ties;
};

template <typename Value> RankOrder OrderOf(std::size_t rows, const Value& value)
{
    RankOrder order;
    order.Rows.resize(rows);
    std::iota(order.Rows.begin(), order.Rows.end(), std::size_t{0});
    std::sort(order.Rows.begin(), order.Rows.end(),
              [&](std::size_t a, std::size_t b) { return value(a) < value(b); });
    for (std::size_t p = 0; p < rows; ++p) {
        if (p == 0 || value(order.Rows[p - 1]) != value(order.Rows[p])) {
            order.Ties.push_back(p);
        }
    }
    order.Ties.push_back(rows);
    return order;
}

// Each row's rank with every row counted `weights[row]` times (how often a resample
// picks it), equal values sharing the mean of the ranks they span: column `column`
// of `ranks`, whose rows are `width` wide. The ranks are whole or halves and their
// sums exact, so a constant column's deviations from its mean are exactly zero.
void Rank(const RankOrder& order, const std::vector<double>& weights, std::size_t column,
          std::size_t width, std::vector<double>& ranks)
{
    double below = 0;
    for (std::size_t t = 0; t + 1 < order.Ties.size(); ++t) {
        double count = 0;
        for (std::size_t p = order.Ties[t]; p < order.Ties[t + 1]; ++p) {
            count += weights[order.Rows[p]];
        }
        const double rank = below + (count + 1) / 2;
        for (std::size_t p = order.Ties[t]; p < order.Ties[t + 1]; ++p) {
            ranks[order.Rows[p] * width + column] = rank;
        }
        below += count;
    }
}

// The weighted correlations of the rank columns, the k settings first, then the
// metrics: those the partial correlations read, every pair with a setting in it
// and each metric with itself. A constant column's row is zero, its own entry too.
std::vector<double> Correlations(const std::vector<double>& ranks,
                                 const std::vector<double>& weights, std::size_t k,
                                 std::size_t width)
{
    const std::size_t rows = weights.size();
    std::vector<double> mean(width, 0.0);
    double total = 0;
    for (std::size_t s = 0; s < rows; ++s) {
        total += weights[s];
        for (std::size_t v = 0; v < width; ++v) {
            mean[v] += weights[s] * ranks[s * width + v];
        }
    }
    for (double& value : mean) {
        value /= total;
    }
    std::vector<double> matrix(width * width, 0.0);
    std::vector<double> deviation(width);
    for (std::size_t s = 0; s < rows; ++s) {
        const double weight = weights[s];
        if (weight == 0) {
            continue;
        }
        for (std::size_t v = 0; v < width; ++v) {
            deviation[v] = ranks[s * width + v] - mean[v];
        }
        for (std::size_t a = 0; a < width; ++a) {
            const double term = weight * deviation[a];
            const std::size_t last = a < k ? width : a + 1;
            for (std::size_t b = a; b < last; ++b) {
                matrix[a * width + b] += term * deviation[b];
            }
        }
    }
    std::vector<double> scale(width);
    for (std::size_t v = 0; v < width; ++v) {
        const double variance = matrix[v * width + v];
        scale[v] = variance > 0 ? 1 / std::sqrt(variance) : 0.0;
    }
    for (std::size_t a = 0; a < width; ++a) {
        const std::size_t last = a < k ? width : a + 1;
        for (std::size_t b = a; b < last; ++b) {
            const double value = matrix[a * width + b] * scale[a] * scale[b];
            matrix[a * width + b] = value;
            matrix[b * width + a] = value;
        }
    }
    return matrix;
}

// The partial correlation of each setting j with each metric given the other
// settings, metric by metric (k values each), NaN where it is undefined. The other
// settings are eliminated one at a time from the correlations, as a Cholesky
// factorisation does, which leaves the covariances of what their linear part does
// not explain; a setting with no share of its own left adds nothing and is passed
// over, so that dependent settings do not make the others' indices fail.
std::vector<double> Partials(const std::vector<double>& correlations, std::size_t k,
                             std::size_t width)
{
    std::vector<double> out((width - k) * k, std::nan(""));
    std::vector<double> w;
    std::vector<std::size_t> live;
    for (std::size_t j = 0; j < k; ++j) {
        w = correlations;
        const auto at = [&](std::size_t a, std::size_t b) -> double& { return w[a * width + b]; };
        for (std::size_t p = 0; p < k; ++p) {
            const double pivot = at(p, p);
            if (p == j || !(pivot > DEPENDENT)) {
                continue;
            }
            // The settings not yet eliminated, j among them.
            live.clear();
            for (std::size_t q = 0; q < k; ++q) {
                if (q == j || q > p) {
                    live.push_back(q);
                }
            }
            for (const std::size_t a : live) {
                const double factor = at(a, p) / pivot;
                for (const std::size_t b : live) {
                    at(a, b) -= factor * at(p, b);
                }
                for (std::size_t y = k; y < width; ++y) {
                    at(a, y) -= factor * at(p, y);
                }
            }
            for (std::size_t y = k; y < width; ++y) {
                at(y, y) -= at(p, y) * at(p, y) / pivot;
            }
        }
        const double own = at(j, j);
        for (std::size_t y = k; y < width && own > DEPENDENT; ++y) {
            if (at(y, y) > DEPENDENT) {
                out[(y - k) * k + j] = std::clamp(at(j, y) / std::sqrt(own * at(y, y)), -1.0, 1.0);
            }
        }
    }
    return out;
}

} // namespace

std::vector<std::vector<IndexRow>> PrccIndices(const Design& design,
                                               const std::vector<std::vector<double>>& means,
                                               const std::vector<bool>& constant)
{
    const std::size_t k = design.Spec.Vary.size();
    const std::size_t rows = design.Values.size();
    for (const std::vector<std::int32_t>& values : design.Values) {
        if (values.size() != k) {
            throw std::invalid_argument("a design row does not hold one value per varied setting");
        }
    }
    // A metric with a value that is not a number has no ranks; it is left empty
    // like a constant one.
    std::vector<std::size_t> analysed;
    for (std::size_t m = 0; m < means.size(); ++m) {
        if (means[m].size() != rows) {
            throw std::invalid_argument("a metric does not have one mean per design row");
        }
        if (!constant[m] && std::all_of(means[m].begin(), means[m].end(),
                                        [](double v) { return std::isfinite(v); })) {
            analysed.push_back(m);
        }
    }
    const std::size_t width = k + analysed.size();
    std::vector<RankOrder> orders;
    for (std::size_t c = 0; c < k; ++c) {
        orders.push_back(OrderOf(rows, [&](std::size_t s) { return design.Values[s][c]; }));
    }
    for (const std::size_t m : analysed) {
        orders.push_back(OrderOf(rows, [&](std::size_t s) { return means[m][s]; }));
    }
    std::vector<double> ranks(rows * width);
    const auto estimate = [&](const std::vector<double>& weights) {
        for (std::size_t v = 0; v < width; ++v) {
            Rank(orders[v], weights, v, width, ranks);
        }
        return Partials(Correlations(ranks, weights, k, width), k, width);
    };
    const std::vector<double> point = estimate(std::vector<double>(rows, 1.0));

    const auto resamples = analysed.empty() || rows == 0
                               ? std::size_t{0}
                               : static_cast<std::size_t>(std::max(design.Spec.Bootstrap, 0));
    std::vector<std::vector<double>> drawn(point.size());
    Resampler resampler(design.Spec.Seed);
    std::vector<double> counts(rows);
    for (std::size_t r = 0; r < resamples; ++r) {
        resampler.Count(counts);
        const std::vector<double> again = estimate(counts);
        for (std::size_t i = 0; i < again.size(); ++i) {
            drawn[i].push_back(again[i]);
        }
    }

    std::vector<std::vector<IndexRow>> out(means.size());
    std::vector<std::size_t> where(means.size(), analysed.size());
    for (std::size_t a = 0; a < analysed.size(); ++a) {
        where[analysed[a]] = a;
    }
    for (std::size_t m = 0; m < means.size(); ++m) {
        for (std::size_t j = 0; j < k; ++j) {
            IndexRow row;
            row.Parameter = design.Spec.Vary[j].Name;
            if (where[m] < analysed.size() && std::isfinite(point[where[m] * k + j])) {
                row.PRCC = point[where[m] * k + j];
                row.PRCCConf = Resampler::HalfWidth(drawn[where[m] * k + j]);
            }
            out[m].push_back(std::move(row));
        }
    }
    return out;
}

} // namespace pelloria
