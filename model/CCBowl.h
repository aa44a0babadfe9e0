// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowl.h"

namespace pelloria {

class CPBowl;
class LivingSet;
class PreyGrid;

// The hunter. It loses one LIFE each time it is evaluated (the painter does that
// once per paint), gains LifeGain per meal up to MAX_LIFE, and breeds when its
// LIFE exceeds BreedLife.
class CCBowl final : public CBowl {
public:
    static constexpr std::int32_t MAX_LIFE = 6000;

    static constexpr std::int32_t STATE_DEAD = 0;
    static constexpr std::int32_t STATE_STRONG = 3; // LIFE 100 or more
    static constexpr std::int32_t STATE_WEAK = 4;   // LIFE 1 to 99

    static constexpr std::int32_t BREED_INERT = 0;
    static constexpr std::int32_t BREED_HUNT = 1;
    static constexpr std::int32_t BREED_BIRTH = 2;

    // The record defaults of a newly living CBOWL: the LIFE it returns to after
    // breeding, gains per meal and breeds above. A reset replaces them with the
    // settings; the window's first world keeps them.
    static constexpr std::int32_t RECORD_RESET_LIFE = 100;
    static constexpr std::int32_t RECORD_LIFE_GAIN = 25;
    static constexpr std::int32_t RECORD_BREED_LIFE = 400;

    // A newly living CBOWL with the record defaults; position and velocity stay.
    void Init()
    {
        Alive = true;
        Life = 100;
        ResetLife = RECORD_RESET_LIFE;
        LifeGain = RECORD_LIFE_GAIN;
        BreedLife = RECORD_BREED_LIFE;
    }

    void SetResetLife(std::int32_t value) { ResetLife = value; }
    void SetLifeGain(std::int32_t value) { LifeGain = value; }
    void SetBreedLife(std::int32_t value) { BreedLife = value; }

    // Ageing. LIFE drops first, whatever the alive flag says; reaching 0 kills.
    std::int32_t EvaluateState() override
    {
        --Life;
        if (!Alive) {
            return STATE_DEAD;
        }
        if (Life >= 100) {
            return STATE_STRONG;
        }
        if (Life > 0) {
            return STATE_WEAK;
        }
        Alive = false;
        return STATE_DEAD;
    }

    // The state the last evaluation gave, read without ageing, as long as LIFE has
    // not changed since: a step between evaluations may feed or breed it.
    std::int32_t ShownState() const
    {
        if (!Alive) {
            return STATE_DEAD;
        }
        return Life >= 100 ? STATE_STRONG : STATE_WEAK;
    }

    // Does not look at the alive flag: the step asks living CBOWLs only.
    std::int32_t CheckBreed()
    {
        if (Life > BreedLife) {
            Life = ResetLife;
            return BREED_BIRTH;
        }
        return Life > 0 ? BREED_HUNT : BREED_INERT;
    }

    // The reach box is not centred on the CBOWL: it spans -6..20 pixels from its
    // position on both axes.
    static constexpr std::int32_t REACH_BEHIND = 6;
    static constexpr std::int32_t REACH_AHEAD = 20;

    // Whether a PBOWL at (px, py) is within reach of a CBOWL at (x, y).
    static bool InReach(std::int32_t x, std::int32_t y, std::int32_t px, std::int32_t py)
    {
        return x - 7 < px && px < x + 21 && y - 7 < py && py < y + 21;
    }

    // Eats the lowest-numbered living PBOWL within reach among the first `limit`
    // slots and returns its slot, or -1. `living` holds the living slots of `pool`.
    std::int32_t TryEat(CPBowl* pool, const LivingSet& living, std::int32_t limit);

    // The same meal, found through a grid built over `pool` since the PBOWLs last
    // moved or came alive.
    std::int32_t TryEat(CPBowl* pool, const PreyGrid& grid);

    std::int32_t ResetLife = 100;
    std::int32_t LifeGain = 25;
    std::int32_t BreedLife = 400;
    std::int32_t Life = 100;

private:
    void Eat(CPBowl& prey);
};

} // namespace pelloria
