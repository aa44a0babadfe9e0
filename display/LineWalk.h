// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"
#include "model/CBowl.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pelloria {

// The pixels of a one-pixel line, the same for every surface: from `from` towards
// `to`, one pixel per step along the longer axis, the end point itself not drawn,
// whatever the direction. Step i lies at the start plus i along the longer axis;
// its offset along the shorter one is i * delta / steps rounded to the nearest
// pixel, halves away from the start. Steps with the same offset form a run, and
// each run's part inside `bounds` is handed to
// `run(left, top, width, height)` (a row or a column of pixels).
template <typename Run> void WalkLine(Point from, Point to, const Rect& bounds, Run run)
{
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
        return;
    }
    const std::int64_t majorStart = xMajor ? from.X : from.Y;
    const std::int64_t minorStart = xMajor ? from.Y : from.X;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t across = std::abs(minorDelta);
    const std::int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const std::int64_t majorLow = xMajor ? bounds.Left : bounds.Top;
    const std::int64_t majorHigh = (xMajor ? bounds.Right : bounds.Bottom) - 1;
    const std::int64_t minorLow = xMajor ? bounds.Top : bounds.Left;
    const std::int64_t minorHigh = (xMajor ? bounds.Bottom : bounds.Right) - 1;

    // Only the steps inside the bounds along the longer axis.
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, majorLow - majorStart);
        last = std::min(last, majorHigh - majorStart);
    } else {
        first = std::max(first, majorStart - majorHigh);
        last = std::min(last, majorStart - majorLow);
    }
    if (first > last) {
        return;
    }

    // The offset and its remainder, advanced step by step; wide enough for any
    // two 32-bit end points.
    __extension__ using Wide = __int128;
    const std::int64_t twoSteps = 2 * steps;
    const Wide scaled = Wide{2} * first * across + steps;
    auto offset = static_cast<std::int64_t>(scaled / twoSteps);
    auto rest = static_cast<std::int64_t>(scaled % twoSteps);
    const auto handOver = [&](std::int64_t runFirst, std::int64_t runLast, std::int64_t minor) {
        if (minor < minorLow || minor > minorHigh) {
            return;
        }
        const std::int64_t a = majorStart + runFirst * majorStep;
        const std::int64_t b = majorStart + runLast * majorStep;
        const auto low = static_cast<std::int32_t>(std::min(a, b));
        const auto length = static_cast<std::int32_t>(std::abs(b - a) + 1);
        const auto at = static_cast<std::int32_t>(minor);
        if (xMajor) {
            run(low, at, length, 1);
        } else {
            run(at, low, 1, length);
        }
    };
    std::int64_t runFirst = first;
    for (std::int64_t i = first; i <= last; ++i) {
        rest += 2 * across;
        const bool moves = rest >= twoSteps;
        if (i == last || moves) {
            handOver(runFirst, i, minorStart + minorStep * offset);
            runFirst = i + 1;
        }
        if (moves) {
            rest -= twoSteps;
            ++offset;
        }
    }
}

} // namespace pelloria
