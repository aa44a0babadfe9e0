// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/PrimBoxes.h"
#include "design/Design.h"
#include "options/ReplayOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

// What the report of a --find search shows.
struct FindReportInput {
    std::string CommandLine;
    std::string Version;
    std::string Outcome;
    std::vector<VariedSetting> Ranges;
    std::int64_t Runs = 1;
    std::int64_t Steps = 0;
    struct Round {
        std::int64_t Number = 1;
        std::int64_t Rows = 0;
        std::int64_t HitRows = 0;
        double BestDensity = 0;
    };
    std::vector<Round> Rounds;
    PrimRows Rows;
    std::vector<PrimBox> Boxes;
    // A run inside a box where the outcome held, and what replays it.
    struct Replay {
        std::size_t Box = 0;
        std::size_t Row = 0;
        std::int64_t Replicate = 0;
        ReplayOptions Options;
    };
    std::vector<Replay> Replays;
};

// The search's page, self-contained as the design's report: the outcome and the
// rows with it round by round, each box's peeling trajectory, its limits against
// the full ranges, the rows in the plane of its two most restricting settings
// with the hits coloured and the box drawn, and a few of its hits with the command
// and the page address that replay them.
class FindReport {
public:
    // At most this many hits of each box are offered to replay.
    static constexpr std::size_t REPLAYS = 3;
    // The plane draws at most this many rows: every hit first, then others evenly.
    static constexpr std::size_t PLANE_ROWS = 4000;

    static std::string Html(const FindReportInput& input);
};

} // namespace pelloria
