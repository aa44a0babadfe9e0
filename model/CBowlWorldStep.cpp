// SPDX-License-Identifier: MIT
#include "model/CBowlWorld.h"
#include "model/RepaintSink.h"

#include <algorithm>
#include <limits>

namespace pelloria {

namespace {

void Request(RepaintSink& sink, const Rect& r)
{
    sink.RequestRepaint(r.Left, r.Top, r.Right, r.Bottom);
}

} // namespace

void CBowlWorld::Step(RepaintSink& sink)
{
    Random.Reseed();
    // The counter stops at its largest value instead of overflowing; the history
    // has stood still for a long time by then.
    if (StepCount < std::numeric_limits<std::int32_t>::max()) {
        ++StepCount;
    }
    RunPBowlPass();
    RunCBowlPass();
    const bool graphDue = UpdateHistory();

    for (const Rect& r : EveryStepRepaints()) {
        Request(sink, r);
    }
    if (graphDue) {
        Request(sink, GRAPH_STRIP);
    }
}

void CBowlWorld::RunPBowlPass()
{
    const std::int32_t limit = std::clamp(PBowlLimit, 0, PBOWL_SLOTS);
    const Rect arena = ArenaBounds(FrameSize);
    // Turns go from the highest slot down. The slots below each turn are read
    // again after it, so a child born below its parent takes its turn in this pass.
    PBowls.LivingSlots().ForEachDescending(limit, [&](std::int32_t i) {
        CPBowl& p = PBowls[static_cast<std::size_t>(i)];
        switch (p.EvaluateState()) {
        case CPBowl::STATE_MOVE:
            p.Move(arena, Random);
            break;
        case CPBowl::STATE_BREED:
            BreedPBowl(i);
            p.Move(arena, Random);
            break;
        default:
            break;
        }
    });
}

void CBowlWorld::RunCBowlPass()
{
    const std::int32_t limit = std::clamp(PBowlLimit, 0, PBOWL_SLOTS);
    const LivingSet& prey = PBowls.LivingSlots();
    // PBOWLs neither move nor come alive in this pass, so a grid built at the
    // first hunt holds until its end.
    const bool useGrid = limit > PREY_GRID_MIN_LIMIT && prey.Count() > PREY_GRID_MIN_LIMIT;
    bool gridBuilt = false;
    const Rect arena = ArenaBounds(FrameSize);
    // As in the PBOWL pass: from the highest slot down, children below their
    // parent included.
    CBowls.LivingSlots().ForEachDescending(CBOWL_SLOTS, [&](std::int32_t k) {
        CCBowl& c = CBowls[static_cast<std::size_t>(k)];
        switch (c.CheckBreed()) {
        case CCBowl::BREED_HUNT:
            if (useGrid) {
                if (!gridBuilt) {
                    Prey.Build(PBowls.data(), prey, limit);
                    gridBuilt = true;
                }
                c.TryEat(PBowls.data(), Prey);
            } else {
                c.TryEat(PBowls.data(), prey, limit);
            }
            c.Move(arena, Random);
            break;
        case CCBowl::BREED_BIRTH:
            BreedCBowl(k);
            c.Move(arena, Random);
            break;
        default:
            break;
        }
    });
}

namespace {

// Every draw here and in the births below is its own statement: the order of
// draws is part of the dynamics, and C++ leaves the order of operands unspecified.
// Two speed terms jittered by up to `jitter` either way, then a coin for each sign.
Point DrawChildVelocity(RandomSource& random, std::int32_t speed, std::int32_t jitter)
{
    std::int32_t vx = (random.CentredRand() % 2) * jitter + 2 * speed;
    std::int32_t vy = (random.CentredRand() % 2) * jitter + 2 * speed;
    if (random.Coin()) {
        vx = -vx;
    }
    if (random.Coin()) {
        vy = -vy;
    }
    return {vx, vy};
}

} // namespace

void CBowlWorld::BreedPBowl(std::int32_t parentSlot)
{
    const std::int32_t limit = std::clamp(PBowlLimit, 0, PBOWL_SLOTS);
    const std::int32_t childSlot = PBowls.LivingSlots().FirstFreeFrom(0);
    if (childSlot >= limit) {
        return;
    }
    const CPBowl& parent = PBowls[static_cast<std::size_t>(parentSlot)];
    CPBowl& child = PBowls[static_cast<std::size_t>(childSlot)];

    const std::int32_t offset = Random.CentredRand() % 20;
    child.SetPosition(parent.X + offset, parent.Y);
    child.Alive = true;
    child.BreedPeriod = Random.CentredRand() % 3 + PBowlBreedSpeed;
    child.BreedCounter = 0;
    // Children of even slots draw their speed terms too, to no effect.
    const Point velocity = DrawChildVelocity(Random, PBowlSpeed, parentSlot % 2);
    child.SetVelocity(velocity.X, velocity.Y);
}

void CBowlWorld::BreedCBowl(std::int32_t parentSlot)
{
    const std::int32_t childSlot = CBowls.LivingSlots().FirstFreeFrom(0);
    if (childSlot >= CBOWL_SLOTS) {
        return;
    }
    const CCBowl& parent = CBowls[static_cast<std::size_t>(parentSlot)];
    CCBowl& child = CBowls[static_cast<std::size_t>(childSlot)];

    const std::int32_t offset = Random.CentredRand() % 30;
    child.SetPosition(parent.X + offset, parent.Y);
    child.Init();
    const Point velocity = DrawChildVelocity(Random, CBowlSpeed, parentSlot % 4);
    child.SetVelocity(velocity.X, velocity.Y);
}

} // namespace pelloria
