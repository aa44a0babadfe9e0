// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

constexpr std::int32_t FRAME_SMALL = 10000;
constexpr std::int32_t FRAME_MID = 10001;
constexpr std::int32_t FRAME_LARGE = 10002;
// The arena size of a world's defaults and of a run given none.
constexpr std::int32_t FRAME_DEFAULT = FRAME_MID;

constexpr std::int32_t ARENA_LEFT = 20;
constexpr std::int32_t ARENA_TOP = 140;

// Rectangles have right and bottom exclusive, as window invalidation treats them.
struct Rect {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The strip under the graph that holds the legend and the two counts.
constexpr Rect LEGEND_STRIP{30, 120, 490, 140};

// The strip left of the graph with its scale label, repainted when the scale changes.
constexpr Rect SCALE_STRIP{5, 3, 40, 110};

// The graph, repainted by a step that adds a point to it.
constexpr Rect GRAPH_STRIP{20, 5, 620, 110};

// The graph as a reset repaints it, a little lower than a step's.
constexpr Rect RESET_GRAPH_STRIP{20, 9, 620, 111};

// The arena for a frame size code. Any code other than SMALL and LARGE is MID.
constexpr Rect ArenaBounds(std::int32_t frameSize)
{
    switch (frameSize) {
    case FRAME_SMALL:
        return {ARENA_LEFT, ARENA_TOP, 480, 380};
    case FRAME_LARGE:
        return {ARENA_LEFT, ARENA_TOP, 900, 670};
    default:
        return {ARENA_LEFT, ARENA_TOP, 620, 470};
    }
}

} // namespace pelloria
