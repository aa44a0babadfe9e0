// SPDX-License-Identifier: MIT
// ABC-SMC's sampler through a stand-in model whose ABC posterior is known, and
// the pieces it is built of against hand computations.
#include "sweep/AbcSmc.h"
#include "analysis/AbcDistance.h"
#include "analysis/ImportanceWeights.h"
#include "analysis/WeightedSample.h"
#include "base/CliError.h"
#include "design/DesignRandom.h"
#include "sweep/SimulationModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace pelloria {
namespace {

// A Gaussian mean: a point's one target is theta + s Z, Z drawn from its clock
// start alone. Under the sampler's uniform prior, which is flat far around the
// observation x0, the posterior of the mean given x0 is N(x0, s^2) (the flat
// prior is the conjugate normal prior of infinite variance), and the ABC
// posterior at a tolerance e in the target's own units is that convolved with
// the uniform on [-e, e]: mean x0, variance s^2 + e^2 / 3.
class GaussianMean final : public AbcModel {
public:
    explicit GaussianMean(double spread) : Spread(spread) {}
    std::int64_t RunsPerPoint() const override { return 1; }
    std::vector<TargetValues> Run(std::span<const std::vector<std::int32_t>> points,
                                  std::int64_t firstClockStart,
                                  const std::function<void()>& onRunDone) override
    {
        std::vector<TargetValues> values;
        for (std::size_t i = 0; i < points.size(); ++i) {
            DesignRandom random(static_cast<std::uint64_t>(firstClockStart) + i);
            const double u = 1.0 - random.Unit();
            const double z =
                std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * random.Unit());
            values.push_back({points[i][0] + Spread * z});
            if (onRunDone) {
                onRunDone();
            }
        }
        Runs += static_cast<std::int64_t>(points.size());
        return values;
    }
    std::int64_t Runs = 0;

private:
    double Spread;
};

// The Gaussian mean as a patchy cycle metric: each of a point's `replicates` runs
// draws theta + s Z and has it with probability `present`, and the point's value
// is the simulation's rule over its runs (SimulationModel::PointValues).
class PatchyMean final : public AbcModel {
public:
    PatchyMean(double spread, double present, std::int64_t replicates)
        : Spread(spread), Present(present), Replicates(replicates)
    {
    }
    std::int64_t RunsPerPoint() const override { return Replicates; }
    std::vector<TargetValues> Run(std::span<const std::vector<std::int32_t>> points,
                                  std::int64_t firstClockStart,
                                  const std::function<void()>& onRunDone) override
    {
        std::vector<TargetValues> runs;
        for (std::size_t i = 0; i < points.size() * static_cast<std::size_t>(Replicates); ++i) {
            DesignRandom random(static_cast<std::uint64_t>(firstClockStart) + i);
            const double u = 1.0 - random.Unit();
            const double z =
                std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * random.Unit());
            const double value = points[i / static_cast<std::size_t>(Replicates)][0] + Spread * z;
            runs.push_back({random.Unit() < Present ? std::optional(value) : std::nullopt});
            if (onRunDone) {
                onRunDone();
            }
        }
        return SimulationModel::PointValues(runs, static_cast<std::size_t>(Replicates));
    }

private:
    double Spread;
    double Present;
    std::int64_t Replicates;
};

// The Gaussian mean where a mean below `dies` leaves nothing to measure: such a
// point's target is 0, so that most of the prior lies at one distance from an
// observation above it, as runs that die out early do.
class DyingMean final : public AbcModel {
public:
    DyingMean(double spread, double dies) : Mean(spread), Dies(dies) {}
    std::int64_t RunsPerPoint() const override { return 1; }
    std::vector<TargetValues> Run(std::span<const std::vector<std::int32_t>> points,
                                  std::int64_t firstClockStart,
                                  const std::function<void()>& onRunDone) override
    {
        std::vector<TargetValues> values = Mean.Run(points, firstClockStart, onRunDone);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i][0] < Dies) {
                values[i] = {0.0};
            }
        }
        return values;
    }

private:
    GaussianMean Mean;
    double Dies;
};

AbcSettings MeanSettings(std::int64_t particles, std::int64_t generations)
{
    AbcSettings settings;
    settings.Vary = {{"cbowl-gain", 0, 5000}};
    settings.Particles = particles;
    settings.Generations = generations;
    settings.Seed = 11;
    settings.ClockStart = 1000;
    settings.TargetNames = {"x"};
    return settings;
}

double Mean(const std::vector<PosteriorParticle>& particles)
{
    double sum = 0;
    for (const PosteriorParticle& particle : particles) {
        sum += particle.Weight * particle.Values[0];
    }
    return sum;
}

double Variance(const std::vector<PosteriorParticle>& particles)
{
    const double mean = Mean(particles);
    double sum = 0;
    for (const PosteriorParticle& particle : particles) {
        sum += particle.Weight * (particle.Values[0] - mean) * (particle.Values[0] - mean);
    }
    return sum;
}

TEST(AbcSmc, GaussianMeanMatchesTheAnalyticPosterior)
{
    constexpr double SPREAD = 100;
    constexpr double OBSERVED = 2500;
    GaussianMean model(SPREAD);
    AbcSmc sampler(MeanSettings(2000, 8), model, {OBSERVED});
    const AbcResult result = sampler.Run();
    ASSERT_GE(result.Generations.size(), 3u);
    const GenerationRecord& last = result.Generations.back();
    ASSERT_EQ(result.Particles.size(), 2000u);
    // The last generation met its tolerance, in the target's units.
    const double tolerance = last.Tolerance * result.Scales[0];
    for (const PosteriorParticle& particle : result.Particles) {
        ASSERT_LE(particle.Distance, last.Tolerance);
    }
    const double variance = SPREAD * SPREAD + tolerance * tolerance / 3;
    // Monte Carlo error of a weighted mean and variance with the sample's
    // effective size; four standard errors either way.
    const double ess = last.EffectiveSize;
    EXPECT_GT(ess, 500);
    EXPECT_NEAR(Mean(result.Particles), OBSERVED, 4 * std::sqrt(variance / ess));
    EXPECT_NEAR(Variance(result.Particles), variance, 4 * variance * std::sqrt(2 / ess));
    // The prior's median absolute deviation over 0..5000 is 1250.
    EXPECT_NEAR(result.Scales[0], 1250, 100);
    // The seed's floor: two draws of one mean differ by s sqrt(2) |Z|, whose median
    // is 0.6745 s sqrt(2), in units of the scale.
    EXPECT_NEAR(last.SeedFloor * result.Scales[0], 0.6745 * SPREAD * std::sqrt(2.0), 40);
    EXPECT_EQ(result.Runs, model.Runs);
    EXPECT_EQ(result.NextClockStart, 1000 + model.Runs);
}

// Each generation halves the tolerance about, the kernel narrows with it, and the
// effective size stays near the population's.
TEST(AbcSmc, GenerationsNarrowAndStopAtTheSeedFloor)
{
    GaussianMean model(100);
    const AbcResult result = AbcSmc(MeanSettings(500, 20), model, {2500}).Run();
    ASSERT_GE(result.Generations.size(), 3u);
    EXPECT_EQ(result.Stopped, AbcStop::SeedFloor);
    EXPECT_TRUE(std::isinf(result.Generations[0].Tolerance));
    for (std::size_t g = 2; g < result.Generations.size(); ++g) {
        EXPECT_LT(result.Generations[g].Tolerance, result.Generations[g - 1].Tolerance);
        EXPECT_GT(result.Generations[g].Runs, result.Generations[g - 1].Runs);
    }
    std::vector<double> distances;
    for (const PosteriorParticle& particle : result.Particles) {
        distances.push_back(particle.Distance);
    }
    EXPECT_LE(AbcSmc::Median(distances), result.Generations.back().SeedFloor);
}

// A point's target is the mean over its runs that have it; it lacks one only
// when every run does, and its runs are taken in rows of `replicates`.
TEST(SimulationModel, APointsTargetIsTheMeanOverItsRunsThatHaveIt)
{
    const std::optional<double> none;
    // Two points of two runs each.
    const std::vector<TargetValues> runs{
        {1.0, none, 7.0},
        {2.0, 4.0, none},
        {none, none, 3.0},
        {6.0, none, 5.0},
    };
    const std::vector<TargetValues> two = SimulationModel::PointValues(runs, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (TargetValues{1.5, 4.0, 7.0}));
    EXPECT_EQ(two[1], (TargetValues{6.0, none, 4.0}));
    EXPECT_EQ(SimulationModel::PointValues(runs, 1), runs);
    EXPECT_EQ(SimulationModel::PointValues(runs, 4), (std::vector<TargetValues>{{3.0, 4.0, 5.0}}));
    EXPECT_THROW(SimulationModel::PointValues(runs, 3), std::logic_error);
}

// The seed's floor compares two independent means of R runs each, so it falls
// as 1 / sqrt(R); and where some runs lack the target it stays finite (the old
// rule, a point lacking the target when any of its runs did, put most pairs at
// an infinite distance once R was 2).
TEST(AbcSmc, MoreRunsLowerTheSeedFloorAsTheirSquareRoot)
{
    struct Case {
        std::int64_t Replicates;
        double Present;
    };
    std::vector<double> floors;
    for (const Case c : {Case{1, 1.0}, Case{4, 1.0}, Case{2, 0.7}}) {
        PatchyMean model(100, c.Present, c.Replicates);
        AbcSettings settings = MeanSettings(1000, 2);
        settings.FloorParticles = 1000;
        const AbcResult result = AbcSmc(settings, model, {2500}).Run();
        ASSERT_EQ(result.Generations.size(), 2u);
        floors.push_back(result.Generations.back().SeedFloor * result.Scales[0]);
    }
    // Two means of R draws differ by s sqrt(2 / R) |Z|, of median 0.6745 s sqrt(2 / R).
    EXPECT_NEAR(floors[0], 0.6745 * 100 * std::sqrt(2.0), 12);
    EXPECT_NEAR(floors[1] / floors[0], 0.5, 0.08);
    EXPECT_TRUE(std::isfinite(floors[2]));
    EXPECT_LT(floors[2], floors[0]);
}

// Where more than half of the prior's draws lie at one distance, the median of
// the first generation's distances is that tie: taken as it is, the next
// generations would accept every tied draw again and never narrow.
TEST(AbcSmc, ATieAtTheMedianDistanceDoesNotStallTheGenerations)
{
    EXPECT_EQ(AbcSmc::NextTolerance({1, 2, 3, 4}), 2.5);
    EXPECT_EQ(AbcSmc::NextTolerance({1, 2, 2, 3}), 2);
    EXPECT_EQ(AbcSmc::NextTolerance({1, 5, 5, 5, 5, 6}), 1);
    EXPECT_EQ(AbcSmc::NextTolerance({5, 5, 5}), 5);
    DyingMean model(100, 3500);
    const AbcResult result = AbcSmc(MeanSettings(500, 5), model, {4200}).Run();
    ASSERT_GE(result.Generations.size(), 3u);
    for (std::size_t g = 2; g < result.Generations.size(); ++g) {
        EXPECT_LT(result.Generations[g].Tolerance, result.Generations[g - 1].Tolerance);
    }
    for (const PosteriorParticle& particle : result.Particles) {
        EXPECT_GE(particle.Values[0], 3500);
    }
    EXPECT_NEAR(Mean(result.Particles), 4200, 60);
}

// A seed's floor far below the tolerances: the acceptance falls first, and a
// generation that would need more candidates than its limit is given up.
TEST(AbcSmc, StopsWhenTheAcceptanceFalls)
{
    GaussianMean model(1);
    AbcSettings settings = MeanSettings(100, 50);
    settings.MinAcceptance = 0.4;
    const AbcResult result = AbcSmc(settings, model, {2500}).Run();
    EXPECT_EQ(result.Stopped, AbcStop::Acceptance);
    EXPECT_EQ(result.Particles.size(), 100u);
    ASSERT_LT(result.Generations.size(), 50u);
    for (const GenerationRecord& g : result.Generations) {
        EXPECT_GE(g.Acceptance, 0.4) << "generation " << g.Generation;
    }
    EXPECT_GT(result.AbandonedAcceptance, 0);
    EXPECT_LT(result.AbandonedAcceptance, 0.4);
}

TEST(AbcSmc, SameSeedSameResultOtherSeedOther)
{
    GaussianMean a(100);
    GaussianMean b(100);
    GaussianMean c(100);
    const AbcResult first = AbcSmc(MeanSettings(200, 3), a, {2500}).Run();
    const AbcResult again = AbcSmc(MeanSettings(200, 3), b, {2500}).Run();
    AbcSettings other = MeanSettings(200, 3);
    other.Seed = 12;
    const AbcResult third = AbcSmc(other, c, {2500}).Run();
    ASSERT_EQ(first.Particles.size(), again.Particles.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.Particles.size(); ++i) {
        EXPECT_EQ(first.Particles[i].Values, again.Particles[i].Values);
        EXPECT_EQ(first.Particles[i].Weight, again.Particles[i].Weight);
        differs = differs || first.Particles[i].Values != third.Particles[i].Values;
    }
    EXPECT_TRUE(differs);
}

TEST(AbcSmc, RefusesATargetConstantInTheFirstGeneration)
{
    struct Constant final : AbcModel {
        std::int64_t RunsPerPoint() const override { return 1; }
        std::vector<TargetValues> Run(std::span<const std::vector<std::int32_t>> points,
                                      std::int64_t, const std::function<void()>&) override
        {
            return std::vector<TargetValues>(points.size(), TargetValues{7.0});
        }
    } model;
    try {
        AbcSmc(MeanSettings(50, 2), model, {7.0}).Run();
        FAIL() << "a constant target was taken";
    } catch (const CliError& error) {
        EXPECT_NE(std::string(error.what()).find("--target: x is the same in every run"),
                  std::string::npos)
            << error.what();
    }
}

TEST(AbcDistance, ScalesEachTargetAndMissingValuesAreInfinitelyFar)
{
    const std::vector<TargetValues> runs{
        {1.0, 10.0}, {2.0, std::nullopt}, {4.0, 30.0}, {8.0, 40.0}, {9.0, 50.0}};
    std::vector<double> scales = AbcDistance::MedianAbsoluteDeviations(runs);
    // Medians 4 and 35; deviations {3,2,0,4,5} and {25,5,5,15}.
    EXPECT_EQ(scales, (std::vector<double>{3.0, 10.0}));
    EXPECT_TRUE(AbcDistance::Constant(runs, scales).empty());
    const AbcDistance distance(scales);
    EXPECT_DOUBLE_EQ(distance.Between({7.0, 45.0}, {4.0, 35.0}), std::sqrt(2.0));
    EXPECT_TRUE(std::isinf(distance.Between({7.0, std::nullopt}, {4.0, 35.0})));
    EXPECT_TRUE(std::isinf(distance.Between({7.0, 1.0}, {4.0, std::nullopt})));
    EXPECT_DOUBLE_EQ(distance.Between({7.0, std::nullopt}, {4.0, std::nullopt}), 1.0);

    // More than half agree: the mean absolute deviation stands in; all agree: refused.
    const std::vector<TargetValues> ties{{5.0, 1.0}, {5.0, 1.0}, {5.0, 1.0}, {9.0, 1.0}};
    std::vector<double> tied = AbcDistance::MedianAbsoluteDeviations(ties);
    EXPECT_EQ(AbcDistance::Constant(ties, tied), (std::vector<std::size_t>{1}));
    EXPECT_DOUBLE_EQ(tied[0], 1.0);
}

TEST(WeightedSample, CovarianceEffectiveSizeAndQuantilesByHand)
{
    const std::vector<std::vector<double>> points{{0, 0}, {2, 1}, {4, 5}};
    const std::vector<double> weights{1, 2, 1};
    // Mean (2, 1.75); deviations (-2,-1.75), (0,-0.75), (2,3.25).
    const auto covariance = WeightedSample::Covariance(points, weights);
    EXPECT_DOUBLE_EQ(covariance[0][0], (4 + 0 + 4) / 4.0);
    EXPECT_DOUBLE_EQ(covariance[0][1], (3.5 + 0 + 6.5) / 4.0);
    EXPECT_DOUBLE_EQ(covariance[1][0], covariance[0][1]);
    EXPECT_DOUBLE_EQ(covariance[1][1], (3.0625 + 2 * 0.5625 + 10.5625) / 4.0);
    EXPECT_DOUBLE_EQ(WeightedSample::EffectiveSize(weights), 16.0 / 6.0);
    EXPECT_DOUBLE_EQ(WeightedSample::EffectiveSize(std::vector<double>(10, 0.1)), 10.0);

    const std::vector<double> values{30, 10, 20, 40};
    const std::vector<double> w{1, 1, 2, 0};
    EXPECT_EQ(WeightedSample::Quantile(values, w, 0.25), 10);
    EXPECT_EQ(WeightedSample::Quantile(values, w, 0.5), 20);
    EXPECT_EQ(WeightedSample::Quantile(values, w, 0.75), 20);
    EXPECT_EQ(WeightedSample::Quantile(values, w, 0.76), 30);
    EXPECT_EQ(WeightedSample::Quantile(values, w, 1.0), 30);
}

TEST(ImportanceWeights, CholeskyAndTheKernelDensity)
{
    const auto factor = ImportanceWeights::Cholesky({{4, 2}, {2, 3}});
    ASSERT_EQ(factor.size(), 2u);
    EXPECT_DOUBLE_EQ(factor[0][0], 2);
    EXPECT_DOUBLE_EQ(factor[1][0], 1);
    EXPECT_DOUBLE_EQ(factor[1][1], std::sqrt(2.0));
    EXPECT_TRUE(ImportanceWeights::Cholesky({{1, 1}, {1, 1}}).empty());

    // One dimension, kernel variance 1: from last particles 0 and 2 of weights
    // 0.25 and 0.75, a particle at x weighs 1 / (0.25 phi(x) + 0.75 phi(x - 2)).
    const std::vector<std::vector<double>> previous{{0}, {2}};
    const std::vector<double> previousWeights{0.25, 0.75};
    const std::vector<std::vector<double>> particles{{0}, {1}, {2}};
    const auto weights = ImportanceWeights::Of(particles, previous, previousWeights,
                                               ImportanceWeights::Cholesky({{1}}));
    std::vector<double> expected;
    double total = 0;
    for (const double x : {0.0, 1.0, 2.0}) {
        expected.push_back(1 /
                           (0.25 * std::exp(-x * x / 2) + 0.75 * std::exp(-(x - 2) * (x - 2) / 2)));
        total += expected.back();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(weights[i], expected[i] / total, 1e-12);
    }
}

} // namespace
} // namespace pelloria
