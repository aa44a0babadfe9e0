// SPDX-License-Identifier: MIT
#include "display/raster/ClipRegion.h"

#include <algorithm>
#include <utility>

namespace pelloria {

// The rectangles are cut into horizontal bands at every top and bottom edge; in
// each band the covered spans are merged, and a band whose spans equal the band
// above it extends that band's rectangles downwards.
ClipRegion::ClipRegion(std::span<const Rect> rects, const Rect& bounds)
{
    // Input rectangles may overlap, repeat or reach outside the bounds. What is left of them after
    // clipping is collected here, and a rectangle left empty adds neither a span nor an edge.
    std::vector<Rect> inside;
    std::vector<std::int32_t> edges;
    for (const Rect& r : rects) {
        const Rect c{std::max(r.Left, bounds.Left), std::max(r.Top, bounds.Top),
                     std::min(r.Right, bounds.Right), std::min(r.Bottom, bounds.Bottom)};
        if (c.Left < c.Right && c.Top < c.Bottom) {
            inside.push_back(c);
            edges.push_back(c.Top);
            edges.push_back(c.Bottom);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<std::pair<std::int32_t, std::int32_t>> previous;
    std::size_t previousFirst = 0;
    // Edges 0, 5, 10 and 15 make the bands 0-5, 5-10 and 10-15. Writing e + 1 < size() keeps the
    // test from wrapping below zero when no rectangle survived.
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const std::int32_t top = edges[e];
        const std::int32_t bottom = edges[e + 1];
        std::vector<std::pair<std::int32_t, std::int32_t>> spans;
        for (const Rect& r : inside) {
            // No top or bottom edge falls inside a band, so a rectangle covers a band's full
            // height or none of it.
            if (r.Top <= top && r.Bottom >= bottom) {
                spans.emplace_back(r.Left, r.Right);
            }
        }
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<std::int32_t, std::int32_t>> merged;
        for (const auto& span : spans) {
            // Touching spans join too: (0,5) and (5,9) become (0,9). The max keeps a contained
            // span from shortening its container: (0,10) and (2,4) stay (0,10).
            if (!merged.empty() && span.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, span.second);
            } else {
                merged.push_back(span);
            }
        }
        // An uncovered band leaves previous empty, so equal spans on both sides of a gap stay
        // separate rectangles.
        const bool continues = !merged.empty() && merged == previous &&
                               Disjoint.size() > previousFirst &&
                               Disjoint[previousFirst].Bottom == top;
        if (continues) {
            for (std::size_t i = previousFirst; i < Disjoint.size(); ++i) {
                Disjoint[i].Bottom = bottom;
            }
        } else {
            previousFirst = Disjoint.size();
            for (const auto& [left, right] : merged) {
                Disjoint.push_back({left, top, right, bottom});
            }
        }
        previous = std::move(merged);
    }
}

} // namespace pelloria
