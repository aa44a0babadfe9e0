// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"
#include "model/CBowlWorld.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelloria {

// What --report shows, filled from a design or from a grid sweep's plan.
struct ReportInput {
    std::string CommandLine;
    std::string Version;
    // lhs, sobol, morris, file (MethodName), or grid for a sweep.
    std::string Method;
    // The varied settings and their ranges; a grid's swept settings with their
    // lowest and highest value.
    std::vector<VariedSetting> Ranges;
    // A grid's values of each swept setting, in the order of Ranges, which the
    // design's table lists in place of a range; empty for a design.
    std::vector<std::vector<std::int32_t>> SweptValues;
    // A generated design's --samples (Sobol's base points, Morris's trajectories,
    // lhs's rows): the N an interval too wide is measured against. 0 for a file
    // design or a grid, whose rows or --runs stand for it.
    std::int64_t Samples = 0;
    // Each design row's (or grid combination's) values, in the order of Ranges.
    std::vector<std::vector<std::int32_t>> RowValues;
    std::int64_t Runs = 1;
    // Per run, in run order (run = row * Runs + replicate).
    std::vector<std::int64_t> ClockStarts;
    std::vector<MetricColumn> Metrics;
    // AnalyseDesign's or SeedShares' rows; may be empty.
    std::vector<IndexRow> Indices;
    // Each index of a Sobol or Morris design on growing shares of its points;
    // may be empty.
    std::vector<IndexConvergence> Convergence;
    // What the analysis warned of (a metric it could not analyse), one line each.
    std::vector<std::string> Notes;
    // What the replay lines need beside a run's clock start and varied values:
    // the settings given with --set that are not varied, the arena size's word
    // (small, mid, large) when one was given, the run's steps and its seeding.
    std::vector<std::pair<std::string, std::int32_t>> FixedSettings;
    std::optional<std::string> Frame;
    std::int64_t Steps = 0;
    // The SeedKind of every run, which the report names and its replays keep.
    std::int32_t Seeding = SEED_RESET;
    // Per run, the steps it took, when a stop condition may have ended it early;
    // empty when each took Steps.
    std::vector<std::int64_t> RunSteps;
    // A grid sweep's summary chart as SVG text (ChartRenderer::Summary), else empty.
    std::string SummaryChartSvg;
};

// The report as one self-contained HTML page: no network, no outside script, its
// charts inline SVG. Throws std::invalid_argument when the per-run columns do not
// match the rows.
std::string ReportHtml(const ReportInput& input);

// The style sheet of the report's page and charts, which other reports share.
std::string ReportStyle();

} // namespace pelloria
