// SPDX-License-Identifier: MIT
#include "display/ScreenRegion.h"

#include <algorithm>

namespace pelloria {

namespace {

bool IsEmptyRect(const Rect& r)
{
    return r.Left >= r.Right || r.Top >= r.Bottom;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The parts of `a` outside `b`, as at most four rectangles: the bands above and
// below `b`, then the pieces left and right of it between them.
void AppendDifference(const Rect& a, const Rect& b, std::vector<Rect>& out)
{
    if (!Overlap(a, b)) {
        out.push_back(a);
        return;
    }
    const std::int32_t top = std::max(a.Top, b.Top);
    const std::int32_t bottom = std::min(a.Bottom, b.Bottom);
    const Rect pieces[] = {
        {a.Left, a.Top, a.Right, top},
        {a.Left, bottom, a.Right, a.Bottom},
        {a.Left, top, std::max(a.Left, b.Left), bottom},
        {std::min(a.Right, b.Right), top, a.Right, bottom},
    };
    for (const Rect& piece : pieces) {
        if (!IsEmptyRect(piece)) {
            out.push_back(piece);
        }
    }
}

} // namespace

void ScreenRegion::Add(const Rect& r)
{
    if (IsEmptyRect(r)) {
        return;
    }
    // Only what no rectangle holds yet joins, so the parts stay apart.
    std::vector<Rect> fresh{r};
    for (const Rect& part : Parts) {
        std::vector<Rect> left;
        for (const Rect& piece : fresh) {
            AppendDifference(piece, part, left);
        }
        fresh.swap(left);
    }
    Parts.insert(Parts.end(), fresh.begin(), fresh.end());
}

void ScreenRegion::Subtract(const Rect& r)
{
    if (IsEmptyRect(r)) {
        return;
    }
    std::vector<Rect> kept;
    for (const Rect& part : Parts) {
        AppendDifference(part, r, kept);
    }
    Parts.swap(kept);
}

bool ScreenRegion::Contains(std::int32_t x, std::int32_t y) const
{
    return std::any_of(Parts.begin(), Parts.end(), [&](const Rect& r) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
    });
}

} // namespace pelloria
