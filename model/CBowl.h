// SPDX-License-Identifier: MIT
#pragma once

#include "model/AliveFlag.h"
#include "model/ArenaBounds.h"
#include "model/Point.h"
#include "model/RandomSource.h"

#include <cstdint>

namespace pelloria {

// A creature of the arena. Creatures live by value in the world's fixed pools; a
// slot is free exactly when its creature is not alive, and a freed slot keeps its
// old fields until it is reused. Every change of Alive is marked in the pool's
// set of the living.
class CBowl {
public:
    CBowl() = default;
    virtual ~CBowl() = default;
    CBowl(const CBowl&) = default;
    CBowl& operator=(const CBowl&) = default;

    void SetPosition(std::int32_t x, std::int32_t y)
    {
        X = x;
        Y = y;
    }
    Point GetPosition() const { return {X, Y}; }
    void SetVelocity(std::int32_t vx, std::int32_t vy)
    {
        VX = vx;
        VY = vy;
    }
    void SetAlive(bool alive) { Alive = alive; }
    bool IsAlive() const { return Alive; }

    // Reseeds `random`, bounces off the walls of the arena for `frameSize`, then
    // displaces by the velocity. The bounce tests the position before the
    // displacement, so a creature may end a move past a wall line; the next move
    // puts it back on the line.
    void Move(std::int32_t frameSize, RandomSource& random);
    // The same with the arena of the frame size already looked up, for callers
    // that move many creatures in one arena. Inline: the passes call it for every
    // living creature on every step.
    void Move(const Rect& arena, RandomSource& random)
    {
        random.Reseed();
        Bounce(X, VX, arena.Left, arena.Right);
        Bounce(Y, VY, arena.Top, arena.Bottom);
        X += VX;
        Y += VY;
    }

    virtual std::int32_t EvaluateState() = 0;

    // (X, Y) is the top-left corner of the creature's picture.
    std::int32_t X = 20;
    std::int32_t Y = 140;
    std::int32_t VX = 4;
    std::int32_t VY = 4;
    AliveFlag Alive;

private:
    // A creature is 14 pixels from its far edge to the point that must stay inside.
    static constexpr std::int32_t FAR_MARGIN = 14;

    // The near line counts as touching, the far line does not.
    static void Bounce(std::int32_t& position, std::int32_t& velocity, std::int32_t nearEdge,
                       std::int32_t farEdge)
    {
        if (position <= nearEdge) {
            position = nearEdge;
            if (velocity < 0) {
                velocity = -velocity;
            }
        } else if (position > farEdge - FAR_MARGIN) {
            position = farEdge - FAR_MARGIN;
            if (velocity > 0) {
                velocity = -velocity;
            }
        }
    }
};

} // namespace pelloria
