// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "formats/CountSeries.h"
#include "formats/GenerationsCsv.h"
#include "formats/PosteriorCsv.h"
#include "formats/TargetValues.h"
#include "model/CBowlWorld.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelloria {

// What a calibration's --report shows.
struct CalibrationReportInput {
    std::string CommandLine;
    std::string Version;
    // The observation's file, or how the caller gave it.
    std::string ObservationName;
    std::vector<VariedSetting> Ranges;
    std::vector<std::string> Targets;
    TargetValues Observed;
    std::vector<double> Scales;
    // The observed counts, when the observation was a history.
    CountSeries ObservedHistory;
    // The first generation's particles (draws from the prior) and the last's.
    std::vector<PosteriorParticle> Prior;
    std::vector<PosteriorParticle> Posterior;
    std::vector<GenerationRecord> Generations;
    // Why the generations ended, as a sentence.
    std::string Stopped;
    // The runs of draws from the posterior.
    std::vector<CountSeries> Predictive;
    // What the replay lines need beside a particle's clock start and values: the
    // settings given with --set, the arena size's word, the steps, the seeding.
    std::vector<std::pair<std::string, std::int32_t>> FixedSettings;
    std::optional<std::string> Frame;
    std::int64_t Steps = 0;
    std::int32_t Seeding = SEED_RESET;
    // The best particles listed with their replays.
    std::size_t Best = 10;
};

// The calibration report as one self-contained HTML page: the command and the
// observation; per setting the prior and the posterior's marginal, its weighted
// median and 90 % credible interval; the pairs; the tolerance by generation with
// the seed's floor; the posterior predictive check of both kinds; the best
// particles with the commands and the page address that replay each.
class CalibrationReport {
public:
    static std::string Html(const CalibrationReportInput& input);
    // The runner's command that runs a particle again and writes its history.
    static std::string RunnerCommand(const CalibrationReportInput& input,
                                     const PosteriorParticle& particle);
};

} // namespace pelloria
