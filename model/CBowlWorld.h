// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"
#include "model/CCBowl.h"
#include "model/CPBowl.h"
#include "model/CreaturePool.h"
#include "model/PopulationSample.h"
#include "model/PreyGrid.h"
#include "model/RandomSource.h"

#include <array>
#include <cstdint>

namespace pelloria {

class Clock;
class RepaintSink;

enum SeedKind { SEED_INITIAL, SEED_RESET };

constexpr std::int32_t GRAPH_SCALE_600 = 0;
constexpr std::int32_t GRAPH_SCALE_300 = 1;
constexpr std::int32_t GRAPH_SCALE_100 = 2;

constexpr std::int32_t HISTORY_STOPPED = -1;

// The whole state of one simulation: settings, selectors, both creature pools, the
// step counter and the population history. All storage is fixed and lives inside
// the object; nothing is allocated after construction. A world touches no global
// state, so separate worlds may run on separate threads.
//
// Settings, selectors, counters and history are undefined until InitDefaults and
// Seed have run.
class CBowlWorld {
public:
    static constexpr std::int32_t PBOWL_SLOTS = 512;
    static constexpr std::int32_t CBOWL_SLOTS = 256;
    static constexpr std::int32_t HISTORY_ENTRIES = 601;

    // Out of line, in one translation unit: constructing or copying the pools
    // expands hundreds of creatures, which is costly to compile everywhere.
    explicit CBowlWorld(const Clock& clock);
    CBowlWorld(const CBowlWorld& other);
    CBowlWorld& operator=(const CBowlWorld& other);
    ~CBowlWorld();

    // The ten settings to their defaults, MID arena, graph scale 300. Leaves the
    // pools, the counter and the history alone.
    void InitDefaults();

    // Empties both pools and places the starting creatures. SEED_RESET caps the
    // PBOWLs at PBowlLimit and gives the CBOWLs the three CBOWL settings;
    // SEED_INITIAL does neither. Writes no history entry.
    void Seed(SeedKind kind);

    // One tick: the PBOWL pass, the CBOWL pass, the history update, then repaint
    // requests for the arena, the legend strip and, when due, the graph strip.
    void Step(RepaintSink& sink);
    // What every step asks to repaint, in this order, whatever happens in it; the
    // graph strip follows when a graph point is due.
    std::array<Rect, 2> EveryStepRepaints() const { return {ArenaRect, LEGEND_STRIP}; }

    // Records this step's counts; returns whether the graph strip is due.
    bool UpdateHistory();

    // Leading history entries the graph shows now, or -1 once the history stopped.
    std::int32_t GraphPointCount() const;

    // Sets FrameSize and ArenaRect together.
    void SetFrameSize(std::int32_t frameSize);

    // Kept by the pools as creatures are born and die; no slot is visited.
    std::int32_t CountLivingPBowls() const { return PBowls.LivingSlots().Count(); }
    std::int32_t CountLivingCBowls() const { return CBowls.LivingSlots().Count(); }

    std::array<PopulationSample, HISTORY_ENTRIES> History{};
    Rect ArenaRect{};
    CreaturePool<CPBowl, PBOWL_SLOTS> PBowls;
    CreaturePool<CCBowl, CBOWL_SLOTS> CBowls;
    std::int32_t HistoryStage = 0;
    std::int32_t StepInterval = 0;
    std::int32_t PBowlSpeed = 0;
    std::int32_t CBowlSpeed = 0;
    std::int32_t PBowlInitialCount = 0;
    std::int32_t CBowlInitialCount = 0;
    std::int32_t CBowlInitialLife = 0;
    std::int32_t CBowlGain = 0;
    std::int32_t CBowlBreedLife = 0;
    std::int32_t StepCount = 0;
    std::int32_t PBowlBreedSpeed = 0;
    std::int32_t PBowlLimit = 0;
    std::int32_t GraphScale = 0;
    std::int32_t FrameSize = 0;

    RandomSource Random;

    // Above this PBOWL limit, and with more PBOWLs than this alive, the CBOWL pass
    // finds prey through a grid rather than by scanning the living; both give the
    // same meals.
    static constexpr std::int32_t PREY_GRID_MIN_LIMIT = 64;

private:
    void RunPBowlPass();
    void RunCBowlPass();
    // A child takes the lowest free slot, below the limit for PBOWLs; with none
    // free, nothing is born and nothing is drawn.
    void BreedPBowl(std::int32_t parentSlot);
    void BreedCBowl(std::int32_t parentSlot);
    void CompactHistory(std::int32_t factor, std::int32_t keep);

    // Scratch space of the CBOWL pass.
    PreyGrid Prey;
};

} // namespace pelloria
