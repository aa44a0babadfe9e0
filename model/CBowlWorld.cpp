// SPDX-License-Identifier: MIT
#include "model/CBowlWorld.h"

#include "model/SettingTable.h"

#include <algorithm>

namespace pelloria {

namespace {

std::int32_t HalfHeight(std::int32_t frameSize)
{
    const Rect arena = ArenaBounds(frameSize);
    return (arena.Bottom - arena.Top) / 2;
}

} // namespace

CBowlWorld::CBowlWorld(const Clock& clock) : Random(clock) {}
CBowlWorld::CBowlWorld(const CBowlWorld& other) = default;
CBowlWorld& CBowlWorld::operator=(const CBowlWorld& other) = default;
CBowlWorld::~CBowlWorld() = default;

void CBowlWorld::InitDefaults()
{
    for (const SettingSpec& setting : SettingTable::All()) {
        this->*setting.Field = setting.Default;
    }
    GraphScale = GRAPH_SCALE_300;
    SetFrameSize(FRAME_DEFAULT);
}

void CBowlWorld::SetFrameSize(std::int32_t frameSize)
{
    FrameSize = frameSize;
    ArenaRect = ArenaBounds(frameSize);
}

void CBowlWorld::Seed(SeedKind kind)
{
    StepCount = 0;
    HistoryStage = 2000;
    Random.Reseed();

    PBowls.LivingSlots().ForEachAscending(
        PBOWL_SLOTS, [&](std::int32_t i) { PBowls[static_cast<std::size_t>(i)].Alive = false; });
    CBowls.LivingSlots().ForEachAscending(
        CBOWL_SLOTS, [&](std::int32_t j) { CBowls[static_cast<std::size_t>(j)].Alive = false; });

    // Creatures start in the columns 51..449 whatever the arena, and in the rows
    // within h - 31 of the middle row.
    const std::int32_t h = HalfHeight(FrameSize);
    const std::int32_t wanted =
        kind == SEED_RESET ? std::min(PBowlInitialCount, PBowlLimit) : PBowlInitialCount;
    // The settings' ranges keep both counts far inside the pools; the clamp only
    // guards the pools against a caller that skipped those checks.
    const std::int32_t pbowlCount = std::clamp(wanted, 0, PBOWL_SLOTS);
    const std::int32_t cbowlCount = std::clamp(CBowlInitialCount, 0, CBOWL_SLOTS);

    for (std::int32_t i = 0; i < pbowlCount; ++i) {
        CPBowl& p = PBowls[static_cast<std::size_t>(i)];
        const std::int32_t x = Random.CentredRand() % 200 + 250;
        const std::int32_t y = Random.CentredRand() % (h - 30) + h + 140;
        p.SetPosition(x, y);
        p.Alive = true;
        p.SetVelocity(2 * PBowlSpeed, 2 * PBowlSpeed);
        p.BreedPeriod = Random.CentredRand() % 3 + PBowlBreedSpeed;
        p.BreedCounter = 0;
    }

    for (std::int32_t j = 0; j < cbowlCount; ++j) {
        CCBowl& c = CBowls[static_cast<std::size_t>(j)];
        const std::int32_t x = Random.CentredRand() % 200 + 250;
        const std::int32_t y = Random.CentredRand() % (h - 30) + h + 140;
        c.Init();
        c.SetPosition(x, y);
        c.SetVelocity(2 * CBowlSpeed, 2 * CBowlSpeed);
        if (kind == SEED_RESET) {
            // Life stays at 100: the initial LIFE setting is what a CBOWL returns
            // to after breeding, not what it starts with.
            c.SetResetLife(CBowlInitialLife);
            c.SetLifeGain(CBowlGain);
            c.SetBreedLife(CBowlBreedLife);
        }
    }
}

} // namespace pelloria
