// SPDX-License-Identifier: MIT
#include "analysis/SobolIndices.h"

#include "analysis/Resampler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelloria {

namespace {

// The layout of one metric's terms per base point: sums of these over the base
// points, each weighed by how often a resample picks it, give every estimate.
// With runs, the last term is the sum of the squared deviations of the base
// point's runs from their rows' means, from which the noise is estimated.
struct TermLayout {
    // K is the number of varied settings. K, Pairs and Noisy must be final before an offset is
    // asked for, since the later offsets build on them.
    std::size_t K = 0;
    std::size_t Pairs = 0;
    bool Noisy = false;
    // The noise of a row's mean is the noise term's mean over the base points
    // times this, 1 / (rows per base point * (R - 1) * R).
    double NoiseScale = 0;
    // With K = 3, all pairs and runs: 4 + 6 + 3 + 1 = 14 terms, First at 4..6, Total at 7..9, Pair
    // at 10..12 and Noise at 13.
    std::size_t Count() const { return 4 + 2 * K + Pairs + (Noisy ? 1 : 0); }
    static constexpr std::size_t A = 0;
    static constexpr std::size_t B = 1;
    static constexpr std::size_t A2 = 2;
    static constexpr std::size_t B2 = 3;
    std::size_t First(std::size_t i) const { return 4 + i; }
    std::size_t Total(std::size_t i) const { return 4 + K + i; }
    std::size_t Pair(std::size_t p) const { return 4 + 2 * K + p; }
    // Valid only when Noisy; otherwise this equals Count(), one past the metric's own terms.
    std::size_t Noise() const { return 4 + 2 * K + Pairs; }
};

// One set of indices, from the full sample or from one resample. Pair vectors run (0,1), (0,2),
// .., (1,2), .. and stay empty without second order; the settings' vectors stay empty without
// runs.
struct Estimates {
    std::vector<double> S1;
    std::vector<double> ST;
    std::vector<double> S2;
    // The settings' variance and indices, with runs.
    double SettingsVariance = 0;
    std::vector<double> S1Settings;
    std::vector<double> STSettings;
    std::vector<double> S2Settings;
};

double Share(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Needs a Noisy layout, and takes the raw variance FromSums found from the same sums, so that the
// noise is subtracted from a variance of the same resample.
void SettingsFromSums(const TermLayout& layout, const double* sums, double n, double variance,
                      Estimates& out)
{
    // With 4 rows per base point and 3 runs, NoiseScale is 1 / (4 * 2 * 3) = 1/24; a mean noise
    // term of 48 then gives a noise of 2.
    const double noise = sums[layout.Noise()] / n * layout.NoiseScale;
    const double settings = variance - noise;
    out.SettingsVariance = settings;
    // A variance of the settings of 0 or less leaves them nothing to explain.
    const double nan = std::nan("");
    const bool some = settings > 0;
    std::vector<double> first;
    for (std::size_t i = 0; i < layout.K; ++i) {
        // Kept unclamped for the pairs below: with first-order values of -0.05 and 0.4 and a pair
        // term of 0.5, the pair's share is 0.5 + 0.05 - 0.4 = 0.15, where clamped values would
        // give 0.1.
        first.push_back(some ? sums[layout.First(i)] / n / settings : nan);
        out.S1Settings.push_back(some ? Share(first.back()) : 0.0);
        // Half the mean squared difference still holds the noise once: 3 with a noise of 1 and a
        // settings' variance of 8 gives (3 - 1) / 8 = 0.25.
        out.STSettings.push_back(some ? Share((sums[layout.Total(i)] / n / 2 - noise) / settings)
                                      : 0.0);
    }
    std::size_t p = 0;
    for (std::size_t i = 0; i < layout.K && layout.Pairs > 0; ++i) {
        for (std::size_t j = i + 1; j < layout.K; ++j, ++p) {
            out.S2Settings.push_back(
                some ? Share(sums[layout.Pair(p)] / n / settings - first[i] - first[j]) : 0.0);
        }
    }
}

// Serves the full sample and each resample alike, so that an index and its interval come from the
// same formulas. The sums must cover n base points, counted with repeats.
Estimates FromSums(const TermLayout& layout, const double* sums, double n)
{
    Estimates out;
    const double mean = (sums[TermLayout::A] + sums[TermLayout::B]) / (2 * n);
    // A and B are pooled, hence 2 * n values. The mean is still subtracted although the outputs
    // were centred, since the A and B rows of a resample rarely average to 0.
    const double variance = (sums[TermLayout::A2] + sums[TermLayout::B2]) / (2 * n) - mean * mean;
    const double nan = std::nan("");
    for (std::size_t i = 0; i < layout.K; ++i) {
        // An output that does not vary has no shares; the NaN becomes an empty value through
        // Finite.
        out.S1.push_back(variance > 0 ? sums[layout.First(i)] / n / variance : nan);
        out.ST.push_back(variance > 0 ? sums[layout.Total(i)] / n / (2 * variance) : nan);
    }
    std::size_t p = 0;
    for (std::size_t i = 0; i < layout.K && layout.Pairs > 0; ++i) {
        for (std::size_t j = i + 1; j < layout.K; ++j, ++p) {
            // The pair's term holds both settings' own effects as well, so they come off: 0.7 -
            // 0.3 - 0.2 leaves 0.2 for the interaction.
            out.S2.push_back(
                variance > 0 ? sums[layout.Pair(p)] / n / variance - out.S1[i] - out.S1[j] : nan);
        }
    }
    if (layout.Noisy) {
        SettingsFromSums(layout, sums, n, variance, out);
    }
    return out;
}

std::optional<double> Finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// Reduces every base point to a row of terms once, then only sums rows: all of them for the
// indices, resampled ones for the intervals. The result has one entry per entry of rowsOf, in the
// same order, skipped metrics included.
std::vector<std::vector<IndexRow>> SobolIndices(const Design& design,
                                                const std::vector<ReplicateRows>& rowsOf,
                                                const std::vector<bool>& skipped)
{
    TermLayout layout;
    layout.K = design.Spec.Vary.size();
    const bool secondOrder = design.Spec.SecondOrder;
    layout.Pairs = secondOrder ? layout.K * (layout.K - 1) / 2 : 0;
    // Rows per base point: A, K of AB, with second order K of BA, and B. For K = 3 that is 5, or 8
    // with second order.
    const std::size_t block = secondOrder ? 2 * layout.K + 2 : layout.K + 2;
    const std::size_t rows = design.Values.size();
    if (layout.K < 2 || rows == 0 || rows % block != 0) {
        throw std::invalid_argument("a Sobol design's rows are not whole base points");
    }
    // The first metric's run count stands for all metrics, as the layout is shared.
    const std::int64_t runs = rowsOf.empty() ? 1 : rowsOf.front().Runs;
    layout.Noisy = runs >= 2;
    if (layout.Noisy) {
        // Noisy means at least 2 runs, so runs - 1 cannot make the divisor 0.
        layout.NoiseScale = 1 / (static_cast<double>(block) * static_cast<double>(runs - 1) *
                                 static_cast<double>(runs));
    }
    const std::size_t bases = rows / block;
    const std::size_t terms = layout.Count();

    // Every analysed metric's terms side by side: row s holds base point s's terms.
    std::vector<std::size_t> analysed;
    for (std::size_t m = 0; m < rowsOf.size(); ++m) {
        if (!skipped[m]) {
            analysed.push_back(m);
        }
    }
    const std::size_t width = analysed.size() * terms;
    std::vector<double> table(bases * width);
    for (std::size_t a = 0; a < analysed.size(); ++a) {
        // Read below by position, so Means must hold a value for each of the design's rows, in the
        // design's order.
        const std::vector<double>& y = rowsOf[analysed[a]].Means;
        double centre = 0;
        for (const double value : y) {
            centre += value;
        }
        centre /= static_cast<double>(y.size());
        for (std::size_t s = 0; s < bases; ++s) {
            // Within a base point, 0 is A, 1..K are AB, K+1..2K are BA with second order, and the
            // last is B in both layouts.
            const double* point = y.data() + s * block;
            double* row = table.data() + s * width + a * terms;
            const double fa = point[0] - centre;
            const double fb = point[block - 1] - centre;
            row[TermLayout::A] = fa;
            row[TermLayout::B] = fb;
            row[TermLayout::A2] = fa * fa;
            row[TermLayout::B2] = fb * fb;
            for (std::size_t i = 0; i < layout.K; ++i) {
                const double fab = point[1 + i] - centre;
                row[layout.First(i)] = fb * (fab - fa);
                row[layout.Total(i)] = (fa - fab) * (fa - fab);
            }
            std::size_t p = 0;
            for (std::size_t i = 0; i < layout.K && secondOrder; ++i) {
                for (std::size_t j = i + 1; j < layout.K; ++j, ++p) {
                    // BA of the first setting is paired with AB of the second; p advances in the
                    // same order here, in FromSums and in the rows written at the end.
                    const double fba = point[1 + layout.K + i] - centre;
                    const double fab = point[1 + j] - centre;
                    row[layout.Pair(p)] = fba * fab - fa * fb;
                }
            }
            if (layout.Noisy) {
                // Recomputed in each resample from its base points' rows, so that
                // the intervals carry the uncertainty of the noise's estimate too.
                const double* squares = rowsOf[analysed[a]].Squares.data() + s * block;
                double noise = 0;
                for (std::size_t r = 0; r < block; ++r) {
                    noise += squares[r];
                }
                row[layout.Noise()] = noise;
            }
        }
    }

    const auto n = static_cast<double>(bases);
    // The full sample: each base point counted exactly once.
    std::vector<double> full(width, 0.0);
    for (std::size_t s = 0; s < bases; ++s) {
        const double* row = table.data() + s * width;
        for (std::size_t c = 0; c < width; ++c) {
            full[c] += row[c];
        }
    }

    // Each resample's estimates, per analysed metric.
    const auto resamples = static_cast<std::size_t>(std::max(design.Spec.Bootstrap, 0));
    std::vector<std::vector<Estimates>> drawn(analysed.size());
    // All metrics are summed in one call, each resample filling width sums, so metric a of
    // resample r starts at r * width + a * terms.
    const std::vector<double> sums = Resampler(design.Spec.Seed).Sums(table, width, resamples);
    for (std::size_t r = 0; r < resamples; ++r) {
        for (std::size_t a = 0; a < analysed.size(); ++a) {
            drawn[a].push_back(FromSums(layout, sums.data() + r * width + a * terms, n));
        }
    }

    std::vector<std::vector<IndexRow>> out(rowsOf.size());
    const auto pairName = [&](std::size_t i, std::size_t j) {
        return design.Spec.Vary[i].Name + ':' + design.Spec.Vary[j].Name;
    };
    // Maps a metric to its place among the analysed ones; analysed.size() marks a skipped metric.
    std::vector<std::size_t> where(rowsOf.size(), analysed.size());
    for (std::size_t a = 0; a < analysed.size(); ++a) {
        where[analysed[a]] = a;
    }
    for (std::size_t m = 0; m < rowsOf.size(); ++m) {
        std::vector<IndexRow>& rowsOut = out[m];
        const std::size_t a = where[m];
        const bool analysedMetric = a < analysed.size();
        Estimates point;
        // Whether the settings' variance stands above its own interval.
        bool heard = true;
        if (analysedMetric) {
            point = FromSums(layout, full.data() + a * terms, n);
            if (layout.Noisy) {
                std::vector<double> variances;
                for (const Estimates& estimates : drawn[a]) {
                    variances.push_back(estimates.SettingsVariance);
                }
                // A variance of 0.5 with a half-width of 0.8 is not heard. Without a half-width
                // the bound is 0, so any positive variance is.
                heard = point.SettingsVariance > Resampler::HalfWidth(variances).value_or(0.0);
            }
        }
        // Collects one index over the resamples, chosen by member pointer. Call it for an analysed
        // metric only: for a skipped one, a is past the end of drawn.
        const auto spread = [&](auto member, std::size_t index) {
            std::vector<double> values;
            for (const Estimates& estimates : drawn[a]) {
                values.push_back((estimates.*member)[index]);
            }
            return Resampler::HalfWidth(values);
        };
        // An unheard effect is reported as 0, not as empty; its interval still comes from the
        // resamples' own values.
        const auto settings = [&](double value) { return Finite(heard ? value : 0.0); };
        for (std::size_t i = 0; i < layout.K; ++i) {
            IndexRow row;
            row.Parameter = design.Spec.Vary[i].Name;
            // A skipped metric's row keeps its name alone.
            if (analysedMetric) {
                row.S1 = Finite(point.S1[i]);
                row.ST = Finite(point.ST[i]);
                row.S1Conf = spread(&Estimates::S1, i);
                row.STConf = spread(&Estimates::ST, i);
                if (layout.Noisy) {
                    row.S1Settings = settings(point.S1Settings[i]);
                    row.STSettings = settings(point.STSettings[i]);
                    row.S1SettingsConf = spread(&Estimates::S1Settings, i);
                    row.STSettingsConf = spread(&Estimates::STSettings, i);
                }
            }
            rowsOut.push_back(std::move(row));
        }
        std::size_t p = 0;
        for (std::size_t i = 0; i < layout.K && secondOrder; ++i) {
            for (std::size_t j = i + 1; j < layout.K; ++j, ++p) {
                IndexRow row;
                row.Parameter = pairName(i, j);
                if (analysedMetric) {
                    row.S2 = Finite(point.S2[p]);
                    row.S2Conf = spread(&Estimates::S2, p);
                    if (layout.Noisy) {
                        row.S2Settings = settings(point.S2Settings[p]);
                        row.S2SettingsConf = spread(&Estimates::S2Settings, p);
                    }
                }
                rowsOut.push_back(std::move(row));
            }
        }
    }
    return out;
}

} // namespace pelloria
