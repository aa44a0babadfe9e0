// SPDX-License-Identifier: MIT
#include "modules/charts/PhaseTrace.h"

#include <algorithm>

namespace pelloria {

// Thins a run's path to at most six points per span of steps. Add updates just the newest span, so
// steps must arrive in ascending order; Points then sorts and merges what was kept.
PhaseTrace::PhaseTrace(std::int64_t steps, std::int32_t spans) : Spans(StepSpans(steps + 1, spans))
{
    KeptPoints.reserve(static_cast<std::size_t>(StepSpans(steps + 1, spans).Size()));
}

void PhaseTrace::Add(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
{
    const Point point{step, pbowls, cbowls};
    const std::int64_t span = Spans.Of(step);
    if (span != CurrentSpan) {
        CurrentSpan = span;
        // The first point fills all six places, so a span of one step is already complete and
        // later points have something to compare with.
        KeptPoints.push_back(Kept{point, point, point, point, point, point});
        return;
    }
    Kept& kept = KeptPoints.back();
    kept[1] = point;
    // The strict comparisons keep the earliest step when counts tie.
    if (pbowls < kept[2].PBowls) {
        kept[2] = point;
    }
    if (pbowls > kept[3].PBowls) {
        kept[3] = point;
    }
    if (cbowls < kept[4].CBowls) {
        kept[4] = point;
    }
    if (cbowls > kept[5].CBowls) {
        kept[5] = point;
    }
}

std::vector<PhaseTrace::Point> PhaseTrace::Points() const
{
    std::vector<Point> points;
    points.reserve(KeptPoints.size() * 6);
    for (Kept kept : KeptPoints) {
        std::sort(kept.begin(), kept.end(),
                  [](const Point& a, const Point& b) { return a.Step < b.Step; });
        for (const Point& point : kept) {
            // One step may hold several places, and sorting makes its copies adjacent: steps 8, 9,
            // 8, 9, 9, 8 yield just 8 and 9.
            if (points.empty() || points.back().Step != point.Step) {
                points.push_back(point);
            }
        }
    }
    return points;
}

} // namespace pelloria
