// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "formats/GenerationsCsv.h"
#include "formats/PosteriorCsv.h"
#include "formats/TargetValues.h"
#include "sweep/AbcModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelloria {

// What ABC-SMC is asked: the ranges of its uniform prior, the population's size,
// when to stop, the seed of its proposals and the first clock start its runs take.
struct AbcSettings {
    std::vector<VariedSetting> Vary;
    std::int64_t Particles = 1000;
    std::int64_t Generations = 10;
    double MinAcceptance = 0.01;
    std::uint64_t Seed = 0;
    std::int64_t ClockStart = 0;
    // The best particles at which each generation measures the seed's floor.
    std::int64_t FloorParticles = 20;
    // The targets' names as the caller gave them, for the refusal of a constant one.
    std::vector<std::string> TargetNames;
    std::string TargetOption = "--target";
};

// Why the generations ended.
enum class AbcStop { Generations, Acceptance, SeedFloor };

struct AbcResult {
    // The last whole generation's particles, in the order they were accepted.
    std::vector<PosteriorParticle> Particles;
    // The first generation's: draws from the prior that reached the observation.
    std::vector<PosteriorParticle> First;
    std::vector<GenerationRecord> Generations;
    // Each target's scale: its median absolute deviation over the first runs.
    std::vector<double> Scales;
    AbcStop Stopped = AbcStop::Generations;
    // A generation given up for its acceptance: the share accepted of the
    // candidates it ran; 0 when none was.
    double AbandonedAcceptance = 0;
    // Every run made, and the first clock start none of them took.
    std::int64_t Runs = 0;
    std::int64_t NextClockStart = 0;
};

// What the sampler reports as it goes: a batch of candidates starting (its
// generation, the tolerance it must meet, its runs), each run done, the batch's
// end, and each generation once whole.
struct AbcProgress {
    std::function<void(std::int64_t generation, double tolerance, std::int64_t runs)> BatchStarts;
    std::function<void()> RunDone;
    std::function<void()> BatchEnds;
    std::function<void(const GenerationRecord&)> GenerationEnds;
};

// ABC-SMC with the adaptive distance's scales and the seed's floor:
// - generation 1 draws from the prior; its first Particles runs give each target's
//   scale (AbcDistance), and it keeps the draws at a finite distance;
// - each next generation's tolerance is the median of the last's distances
//   (NextTolerance, which steps below a tie at the median); its
//   candidates are the last particles, drawn by weight and moved by a Gaussian
//   kernel of twice their weighted covariance (AbcProposal), and their importance
//   weights follow (ImportanceWeights);
// - after each generation the seed's floor is measured: the median distance
//   between two new runs of each of its FloorParticles best particles;
// - it stops after Generations, when a generation accepts less than
//   MinAcceptance of its candidates (one that would need more than
//   Particles / MinAcceptance is given up, and the one before it stands), or
//   when the next tolerance would be at the floor or below.
// Candidates are made in batches, each in a fixed order from its own stream, run
// on the model's workers as they free up, and accepted in that order: so the
// result does not depend on the workers.
class AbcSmc {
public:
    AbcSmc(AbcSettings settings, AbcModel& model, TargetValues observed);

    AbcResult Run(const AbcProgress& progress = {});

    // The median of `values`; infinite ones count as the largest.
    static double Median(std::vector<double> values);
    // The tolerance after a generation of these distances: their median, or, when
    // more than half of them are at it or below (runs that all died out alike lie
    // at one distance), the largest distance below it, so that the next
    // generation cannot accept that tie again and stall.
    static double NextTolerance(std::vector<double> distances);

private:
    struct Population;
    std::vector<TargetValues> Evaluate(const std::vector<std::vector<std::int32_t>>& points,
                                       std::int64_t generation, double tolerance,
                                       const AbcProgress& progress, AbcResult& result);
    double SeedFloor(const Population& population, std::int64_t generation,
                     const AbcProgress& progress, AbcResult& result);

    AbcSettings Settings;
    AbcModel& Model;
    TargetValues Observed;
    std::vector<double> Scales;
};

} // namespace pelloria
