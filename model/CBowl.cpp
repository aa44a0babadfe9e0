#include "CBowl.h"

#include "RandomSource.h"

namespace pelloria {

namespace {

// A creature is 14 pixels from its far edge to the point that must stay inside.
constexpr std::int32_t FarMargin = 14;

// The near line counts as touching, the far line does not.
void Bounce(std::int32_t& position, std::int32_t& velocity, std::int32_t nearEdge,
            std::int32_t farEdge)
{
    if (position <= nearEdge) {
        position = nearEdge;
        if (velocity < 0) {
            velocity = -velocity;
        }
    } else if (position > farEdge - FarMargin) {
        position = farEdge - FarMargin;
        if (velocity > 0) {
            velocity = -velocity;
        }
    }
}

} // namespace

void CBowl::Move(std::int32_t frameSize, RandomSource& random)
{
    Move(ArenaBounds(frameSize), random);
}

void CBowl::Move(const Rect& arena, RandomSource& random)
{
    random.Reseed();
    Bounce(X, VX, arena.Left, arena.Right);
    Bounce(Y, VY, arena.Top, arena.Bottom);
    X += VX;
    Y += VY;
}

} // namespace pelloria
