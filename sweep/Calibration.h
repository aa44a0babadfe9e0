// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "formats/CountSeries.h"
#include "formats/ObservationFile.h"
#include "formats/TargetValues.h"
#include "run/RunConfig.h"
#include "run/RunMetric.h"
#include "sweep/AbcSmc.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

// What --calibrate and pelloria.calibrate() ask, in the runner's words.
struct CalibrationSpec {
    std::vector<VariedSetting> Vary;
    std::vector<RunMetric> Targets;
    std::int64_t Particles = 1000;
    std::int64_t Generations = 10;
    double MinAcceptance = 0.01;
    std::int64_t Replicates = 1;
    // The seed of the proposals: --design-seed, by default the clock start.
    std::uint64_t Seed = 0;
    std::int64_t Jobs = 1;
    // How the caller names the targets, for the refusal of a constant one.
    std::string TargetOption = "--target";
};

// A calibration of the simulation, which the runner and Python share: ABC-SMC over
// SimulationModel, its posterior and generations as their files hold them, and
// the posterior's predictive runs that the report draws.
class Calibration {
public:
    // The runs are those of `base` (steps, --set, --metrics-from, its clock start
    // the first run's), measured by the targets.
    Calibration(CalibrationSpec spec, const RunConfig& base);

    const CalibrationSpec& Spec() const { return Asked; }
    // The runs' config: the base's, measuring the targets.
    const RunConfig& Base() const { return Runs; }

    // Once `stop` is set, the runs end and this throws RunCancelled.
    AbcResult Run(const TargetValues& observed, const std::atomic<bool>* stop,
                  const AbcProgress& progress = {}) const;

    std::string PosteriorText(const AbcResult& result) const;
    static std::string GenerationsText(const AbcResult& result);

    // `draws` particles drawn by weight from the posterior, each run once at a new
    // clock start from the result's next one, and their counts at `samples` steps
    // spread over the run, step 0 and the last among them.
    std::vector<CountSeries> Predictive(const AbcResult& result, std::size_t draws,
                                        std::size_t samples, const std::atomic<bool>* stop) const;

    // The report's page: the result, the observation, and the predictive check of
    // `draws` runs from the posterior. `commandLine` and `version` head it.
    std::string ReportHtml(const AbcResult& result, const Observation& observed,
                           const std::string& observationName, const std::string& commandLine,
                           const std::string& version, const std::atomic<bool>* stop,
                           std::size_t draws = 50) const;
    // The sentence that says why the generations ended.
    static std::string StopSentence(const AbcResult& result);

private:
    CalibrationSpec Asked;
    RunConfig Runs;
};

} // namespace pelloria
