// SPDX-License-Identifier: MIT
#include "sweep/AbcSmc.h"

#include "analysis/AbcDistance.h"
#include "analysis/ImportanceWeights.h"
#include "analysis/WeightedSample.h"
#include "base/CliError.h"
#include "design/AbcProposal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace pelloria {

namespace {

// Used as the tolerance where nothing is being filtered (generation 1 and the seed's floor
// batches) and as the median of an empty list.
constexpr double INFINITE = std::numeric_limits<double>::infinity();
// A batch asks for this much more than the acceptance so far predicts, so that
// one batch usually completes a generation.
constexpr double MARGIN = 1.2;
// Keeps the end of a generation from trickling: with 1 particle missing and an expected acceptance
// of 0.5, the estimate is ceil(1 * 1.2 / 0.5) = 3 candidates, which this raises to 16.
constexpr std::int64_t SMALLEST_BATCH = 16;

// The covariance and the importance weights are computed on doubles, while particles hold integer
// settings; the order of points and settings is kept.
std::vector<std::vector<double>> AsReal(const std::vector<std::vector<std::int32_t>>& points)
{
    std::vector<std::vector<double>> real;
    real.reserve(points.size());
    for (const std::vector<std::int32_t>& point : points) {
        real.emplace_back(point.begin(), point.end());
    }
    return real;
}

} // namespace

// One generation's particles, with their fields copied out as columns for the analysis functions.
// The columns share the order of Particles, so index i means the same particle in each of them.
// Weights stay 0 until the generation is whole.
struct AbcSmc::Population {
    std::vector<PosteriorParticle> Particles;
    std::vector<std::vector<std::int32_t>> Points() const
    {
        std::vector<std::vector<std::int32_t>> points;
        for (const PosteriorParticle& particle : Particles) {
            points.push_back(particle.Values);
        }
        return points;
    }
    std::vector<double> Weights() const
    {
        std::vector<double> weights;
        for (const PosteriorParticle& particle : Particles) {
            weights.push_back(particle.Weight);
        }
        return weights;
    }
    std::vector<double> Distances() const
    {
        std::vector<double> distances;
        for (const PosteriorParticle& particle : Particles) {
            distances.push_back(particle.Distance);
        }
        return distances;
    }
};

// The model is held by reference, so it must outlive the sampler; the settings and the observation
// are owned.
AbcSmc::AbcSmc(AbcSettings settings, AbcModel& model, TargetValues observed)
    : Settings(std::move(settings)), Model(model), Observed(std::move(observed))
{
}

// Takes its argument by value because it sorts it. An even count gives the mean of the middle two,
// so one infinite value in that pair makes the median infinite.
double AbcSmc::Median(std::vector<double> values)
{
    if (values.empty()) {
        return INFINITE;
    }
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// For {1, 2, 2, 2, 5} the median is 2 and four values are at or below it, more than 5 / 2 + 1 = 3,
// so the result is 1. For {1, 2, 3} two values are within and the median 2 stands. When nothing
// lies below the tie, as in {3, 3, 3}, the median is returned after all.
double AbcSmc::NextTolerance(std::vector<double> distances)
{
    const double median = Median(distances);
    const auto within =
        std::count_if(distances.begin(), distances.end(), [&](double d) { return d <= median; });
    if (static_cast<std::size_t>(within) <= distances.size() / 2 + 1) {
        return median;
    }
    double below = -INFINITE;
    for (const double d : distances) {
        if (d < median) {
            below = std::max(below, d);
        }
    }
    return std::isfinite(below) ? below : median;
}

// The one place where the sampler runs the model, so that clock starts and the run count advance
// together. A call takes a block of RunsPerPoint() * points clock starts, and the next call begins
// right after it; candidates and floor runs therefore never share one.
std::vector<TargetValues> AbcSmc::Evaluate(const std::vector<std::vector<std::int32_t>>& points,
                                           std::int64_t generation, double tolerance,
                                           const AbcProgress& progress, AbcResult& result)
{
    const std::int64_t runs = Model.RunsPerPoint() * static_cast<std::int64_t>(points.size());
    if (progress.BatchStarts) {
        progress.BatchStarts(generation, tolerance, runs);
    }
    std::vector<TargetValues> values = Model.Run(points, result.NextClockStart, progress.RunDone);
    if (progress.BatchEnds) {
        progress.BatchEnds();
    }
    result.NextClockStart += runs;
    result.Runs += runs;
    return values;
}

// Measures how far apart two runs of the same settings lie through their clock starts alone. A
// tolerance at or below that distance would be selecting noise rather than settings.
double AbcSmc::SeedFloor(const Population& population, std::int64_t generation,
                         const AbcProgress& progress, AbcResult& result)
{
    const std::vector<PosteriorParticle>& particles = population.Particles;
    std::vector<std::size_t> order(particles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not particles, so the population keeps its order of acceptance; the stable
    // sort settles equal distances by that order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return particles[a].Distance < particles[b].Distance;
    });
    const std::size_t best = std::min(
        order.size(), static_cast<std::size_t>(std::max<std::int64_t>(1, Settings.FloorParticles)));
    std::vector<std::vector<std::int32_t>> points;
    for (std::size_t i = 0; i < best; ++i) {
        // The point goes in twice on purpose: its copies sit at 2 * i and 2 * i + 1 and get
        // different clock starts. With 20 floor particles this makes 40 points and 20 distances.
        points.push_back(particles[order[i]].Values);
        points.push_back(particles[order[i]].Values);
    }
    const std::vector<TargetValues> values =
        Evaluate(points, generation, INFINITE, progress, result);
    const AbcDistance distance(Scales);
    std::vector<double> between;
    for (std::size_t i = 0; i < best; ++i) {
        between.push_back(distance.Between(values[2 * i], values[2 * i + 1]));
    }
    return Median(between);
}

AbcResult AbcSmc::Run(const AbcProgress& progress)
{
    const AbcProposal proposal(Settings.Vary);
    const auto wanted = static_cast<std::size_t>(Settings.Particles);
    // The most candidates a generation may make: 1000 particles at a least acceptance of 0.01 give
    // 100000.
    const auto limit = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(Settings.Particles) / Settings.MinAcceptance));
    AbcResult result;
    result.NextClockStart = Settings.ClockStart;
    Population last;
    std::vector<std::vector<double>> factor;
    for (std::int64_t generation = 1; generation <= Settings.Generations; ++generation) {
        const bool first = generation == 1;
        // From generation 2 on, last is the generation just completed, and its distances set the
        // tolerance the new candidates must meet.
        const double tolerance = first ? INFINITE : NextTolerance(last.Distances());
        const std::vector<std::vector<std::int32_t>> lastPoints = last.Points();
        std::vector<double> cumulative = last.Weights();
        // Running totals of the weights, from which Perturbed picks a parent; in generation 1 they
        // are empty and unused.
        std::partial_sum(cumulative.begin(), cumulative.end(), cumulative.begin());
        Population next;
        std::int64_t tried = 0;
        std::int64_t made = 0;
        // A tighter tolerance should accept less, so the first guess is half the last acceptance.
        // After 0.5 the guess is 0.25, and 1000 missing particles ask for 1000 * 1.2 / 0.25 = 4800
        // candidates.
        double expected =
            first ? 1.0
                  : std::max(result.Generations.back().Acceptance / 2, Settings.MinAcceptance);
        while (next.Particles.size() < wanted && made < limit) {
            const std::int64_t missing = static_cast<std::int64_t>(wanted - next.Particles.size());
            // The very first batch has no margin, since its runs also set the scales; later ones
            // are sized by the expected acceptance, whose lower bound also prevents a division by
            // zero when nothing has been accepted yet.
            std::int64_t batch = first && made == 0
                                     ? missing
                                     : static_cast<std::int64_t>(
                                           std::ceil(static_cast<double>(missing) * MARGIN /
                                                     std::max(expected, Settings.MinAcceptance)));
            batch = std::min(std::max(batch, SMALLEST_BATCH), limit - made);
            std::vector<std::vector<std::int32_t>> points;
            points.reserve(static_cast<std::size_t>(batch));
            for (std::int64_t i = 0; i < batch; ++i) {
                // The index made + i goes on counting across batches, so a candidate's stream
                // depends on the seed, the generation and its index, and no index is drawn twice
                // within a generation.
                points.push_back(first ? proposal.Prior(Settings.Seed, generation, made + i)
                                       : proposal.Perturbed(Settings.Seed, generation, made + i,
                                                            lastPoints, cumulative, factor));
            }
            // Must be read before Evaluate moves NextClockStart on; the particles' own clock
            // starts are worked out from it below.
            const std::int64_t firstClock = result.NextClockStart;
            const std::vector<TargetValues> values =
                Evaluate(points, generation, tolerance, progress, result);
            // Happens once, before any distance is taken. The scales then stay fixed, so distances
            // and tolerances of different generations can be compared.
            if (Scales.empty()) {
                Scales = AbcDistance::MedianAbsoluteDeviations(values);
                const std::vector<std::size_t> constant = AbcDistance::Constant(values, Scales);
                if (!constant.empty()) {
                    const std::size_t t = constant.front();
                    throw CliError(Settings.TargetOption + ": " +
                                   (t < Settings.TargetNames.size() ? Settings.TargetNames[t]
                                                                    : std::string("a target")) +
                                   " is the same in every run of the first generation (or "
                                   "none has it), so it cannot tell settings apart; choose "
                                   "another target or wider --vary ranges");
                }
                result.Scales = Scales;
            }
            const AbcDistance distance(Scales);
            // Candidates are judged in the order made, and the rest of a batch is dropped once the
            // population is full. Dropped ones count as runs but not in tried, so the size of the
            // batch does not bend the acceptance.
            for (std::size_t i = 0; i < points.size() && next.Particles.size() < wanted; ++i) {
                ++tried;
                const double d = distance.Between(values[i], Observed);
                // Generation 1 needs its own test, because an infinite distance would pass d <=
                // INFINITE.
                if (first ? std::isfinite(d) : d <= tolerance) {
                    // The weight is a placeholder until the generation is whole. With firstClock
                    // 500 and 3 runs per point, the point at i = 4 records clock start 512.
                    next.Particles.push_back(
                        {points[i], 0.0, d, values[i],
                         firstClock + Model.RunsPerPoint() * static_cast<std::int64_t>(i)});
                }
            }
            made += batch;
            expected = static_cast<double>(next.Particles.size()) / static_cast<double>(tried);
        }
        // The limit ran out. A later generation is given up without touching last, so the one
        // before it becomes the result, though the runs spent remain counted. Generation 1 has
        // nothing to fall back on and throws.
        if (next.Particles.size() < wanted) {
            if (first) {
                throw CliError(
                    "only " + std::to_string(next.Particles.size()) + " of " +
                    std::to_string(made) +
                    " draws from the prior have the targets the observation has (or lacks), "
                    "too few for the particles asked; choose other targets or ranges");
            }
            result.Stopped = AbcStop::Acceptance;
            result.AbandonedAcceptance =
                static_cast<double>(next.Particles.size()) / static_cast<double>(tried);
            break;
        }
        if (first) {
            // Draws straight from the prior need no correction, so they weigh the same.
            for (PosteriorParticle& particle : next.Particles) {
                particle.Weight = 1.0 / static_cast<double>(wanted);
            }
        } else {
            // Has to come before last is replaced: the weights compare the new points with the old
            // population under the same kernel factor that moved them.
            const std::vector<double> weights = ImportanceWeights::Of(
                AsReal(next.Points()), AsReal(lastPoints), last.Weights(), factor);
            for (std::size_t i = 0; i < wanted; ++i) {
                next.Particles[i].Weight = weights[i];
            }
        }
        GenerationRecord record;
        record.Generation = generation;
        record.Tolerance = tolerance;
        record.Acceptance = static_cast<double>(wanted) / static_cast<double>(tried);
        record.EffectiveSize = WeightedSample::EffectiveSize(next.Weights());
        // Runs the model again, so it precedes the line that records the run count, which thereby
        // includes the floor's runs.
        record.SeedFloor = SeedFloor(next, generation, progress, result);
        record.Runs = result.Runs;
        result.Generations.push_back(record);
        if (first) {
            result.First = next.Particles;
        }
        last = std::move(next);
        if (progress.GenerationEnds) {
            progress.GenerationEnds(record);
        }
        if (generation == Settings.Generations) {
            result.Stopped = AbcStop::Generations;
            break;
        }
        // The generation is whole and is kept. As tried cannot pass limit, this comes from the
        // rounding up of limit: 10 particles at 0.3 allow 34 candidates, and 10 / 34 is about
        // 0.294.
        if (record.Acceptance < Settings.MinAcceptance) {
            result.Stopped = AbcStop::Acceptance;
            break;
        }
        if (NextTolerance(last.Distances()) <= record.SeedFloor) {
            result.Stopped = AbcStop::SeedFloor;
            break;
        }
        // The next kernel: twice the weighted covariance; a setting the particles
        // agree on gets its smallest step's variance, so that the kernel can move it.
        std::vector<std::vector<double>> kernel =
            WeightedSample::Covariance(AsReal(last.Points()), last.Weights());
        for (auto& row : kernel) {
            for (double& cell : row) {
                cell *= 2;
            }
        }
        const std::vector<double> steps = proposal.SmallestSteps();
        // An empty factor means the matrix could not be factored. Each failure adds a doubled
        // amount to the whole diagonal, so a zero variance with a smallest step of 4 grows to 4,
        // 12, 28 until it works. The factor serves the next generation twice, for moving
        // candidates and for weighting them.
        for (int attempt = 0; (factor = ImportanceWeights::Cholesky(kernel)).empty(); ++attempt) {
            for (std::size_t a = 0; a < kernel.size(); ++a) {
                kernel[a][a] += steps[a] * std::ldexp(1.0, attempt);
            }
        }
    }
    result.Particles = std::move(last.Particles);
    return result;
}

} // namespace pelloria
