// SPDX-License-Identifier: MIT
#include "display/ScenePainter.h"

#include "model/CBowlWorld.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pelloria {

namespace {

struct IconSet {
    IconId UpLeft;
    IconId DownLeft;
    IconId UpRight;
    IconId DownRight;
};

constexpr IconSet PBowlIcons{IDI_PBOWL_UL, IDI_PBOWL_DL, IDI_PBOWL_UR, IDI_PBOWL_DR};
constexpr IconSet CBowl4Icons{IDI_CBOWL4_UL, IDI_CBOWL4_DL, IDI_CBOWL4_UR, IDI_CBOWL4_DR};
constexpr IconSet CBowl3Icons{IDI_CBOWL3_UL, IDI_CBOWL3_DL, IDI_CBOWL3_UR, IDI_CBOWL3_DR};

constexpr std::int32_t GraphLeft = 20;
constexpr std::int32_t GraphBaseline = 110;
constexpr std::int32_t LegendTop = 120;
// The time axis is 600 pixels long: graph points 0 to 599.
constexpr std::int32_t GraphPointsMax = 600;

// A zero component counts as right or down.
IconId Heading(const IconSet& set, const CBowl& bowl)
{
    const bool left = bowl.VX < 0;
    const bool up = bowl.VY < 0;
    if (left) {
        return up ? set.UpLeft : set.DownLeft;
    }
    return up ? set.UpRight : set.DownRight;
}

void Line(DrawingSurface& surface, std::int32_t x0, std::int32_t y0, std::int32_t x1,
          std::int32_t y1)
{
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
}

// One continuous run of one-pixel steps to the right, rising first from the
// baseline to the first point. Nothing is clamped: values above the scale run
// above the axis.
template <typename CountOf>
void PopulationLine(DrawingSurface& surface, const CBowlWorld& world, std::int32_t points,
                    std::int32_t divisor, CountOf countOf)
{
    surface.MoveTo(GraphLeft, GraphBaseline);
    for (std::int32_t b = 0; b < points; ++b) {
        const auto& entry = world.History[static_cast<std::size_t>(b)];
        if (b > 0) {
            const auto& previous = world.History[static_cast<std::size_t>(b - 1)];
            surface.MoveTo(GraphLeft - 1 + b, GraphBaseline - countOf(previous) / divisor);
        }
        surface.LineTo(GraphLeft + b, GraphBaseline - countOf(entry) / divisor);
    }
}

// Calls `visit` for each living creature of `pool` in slot order. Only living
// slots are visited; a creature may die in its visit.
template <typename Pool, typename Visit> void ForEachLiving(Pool& pool, Visit visit)
{
    pool.LivingSlots().ForEachAscending(
        static_cast<std::int32_t>(pool.size()),
        [&](std::int32_t slot) { visit(pool[static_cast<std::size_t>(slot)]); });
}

// Ages the CBOWLs exactly as the drawing loop below does: each living CBOWL is
// evaluated once, in slot order.
void AgeUnseen(CBowlWorld& world)
{
    ForEachLiving(world.CBowls, [](CCBowl& c) { c.EvaluateState(); });
}

void Number(DrawingSurface& surface, std::int32_t x, const char* format, std::int32_t value)
{
    std::array<char, 16> text{};
    const int length = std::snprintf(text.data(), text.size(), format, value);
    surface.TextOut(x, LegendTop, std::string_view(text.data(), static_cast<std::size_t>(length)));
}

// The whole scene; `stateOf` gives each living CBOWL's state, ageing it or not.
template <typename World, typename StateOf>
void DrawScene(World& world, DrawingSurface& surface, const ScenePens& pens, StateOf stateOf)
{
    const Point savedPosition = surface.CurrentPosition();
    const Pen* savedPen = surface.SelectPen(&pens.BlackPen);

    const Rect arena = ArenaBounds(world.FrameSize);
    Line(surface, arena.Left, arena.Top, arena.Left, arena.Bottom);
    Line(surface, arena.Left, arena.Top, arena.Right, arena.Top);
    Line(surface, arena.Right, arena.Top, arena.Right, arena.Bottom);
    Line(surface, arena.Left, arena.Bottom, arena.Right, arena.Bottom);

    std::int32_t pbowlsDrawn = 0;
    std::int32_t weakDrawn = 0;
    std::int32_t strongDrawn = 0;

    ForEachLiving(world.PBowls, [&](const CPBowl& p) {
        surface.DrawIcon(p.X, p.Y, Heading(PBowlIcons, p));
        ++pbowlsDrawn;
    });

    ForEachLiving(world.CBowls, [&](auto& c) {
        switch (stateOf(c)) {
        case CCBowl::STATE_WEAK:
            surface.DrawIcon(c.X, c.Y, Heading(CBowl4Icons, c));
            ++weakDrawn;
            break;
        case CCBowl::STATE_STRONG:
            surface.DrawIcon(c.X, c.Y, Heading(CBowl3Icons, c));
            ++strongDrawn;
            break;
        default:
            break;
        }
    });

    Line(surface, GraphLeft, 10, GraphLeft, GraphBaseline);
    Line(surface, GraphLeft, GraphBaseline, 620, GraphBaseline);

    // A counter edited out of step with the history stage could give more points
    // than the history holds; the axis shows 600 at most.
    const std::int32_t points = std::min(world.GraphPointCount(), GraphPointsMax);
    const char* label = "300";
    std::int32_t divisor = 3;
    if (world.GraphScale == GRAPH_SCALE_600) {
        label = "600";
        divisor = 6;
    } else if (world.GraphScale == GRAPH_SCALE_100) {
        label = "100";
        divisor = 1;
    }
    surface.TextOut(11, 3, label);

    surface.SelectPen(&pens.GreenPen);
    PopulationLine(surface, world, points, divisor,
                   [](const PopulationSample& s) { return s.PBowlCount; });
    surface.SelectPen(&pens.RedPen);
    PopulationLine(surface, world, points, divisor,
                   [](const PopulationSample& s) { return s.CBowlCount; });

    surface.DrawIcon(30, LegendTop, IDI_PBOWL_UL);
    Number(surface, 50, "%3d", pbowlsDrawn);
    surface.DrawIcon(100, LegendTop, IDI_CBOWL4_UL);
    Number(surface, 120, "%3d", weakDrawn);
    surface.DrawIcon(170, LegendTop, IDI_CBOWL3_UL);
    Number(surface, 190, "%3d", strongDrawn);
    surface.TextOut(350, LegendTop, "STEP");
    Number(surface, 430, "%7d", world.StepCount);

    surface.MoveTo(savedPosition.X, savedPosition.Y);
    surface.SelectPen(savedPen);
}

} // namespace

void PaintScene(CBowlWorld& world, DrawingSurface& surface, const ScenePens& pens)
{
    if (surface.DrawsNothing()) {
        AgeUnseen(world);
        return;
    }
    // Evaluating is ageing: each living CBOWL loses one LIFE here and may die.
    DrawScene(world, surface, pens, [](CCBowl& c) { return c.EvaluateState(); });
}

void PaintSceneAsShown(const CBowlWorld& world, DrawingSurface& surface, const ScenePens& pens)
{
    if (surface.DrawsNothing()) {
        return;
    }
    DrawScene(world, surface, pens, [](const CCBowl& c) { return c.ShownState(); });
}

} // namespace pelloria
