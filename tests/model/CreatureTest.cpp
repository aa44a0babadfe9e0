#include "CCBowl.h"
#include "CPBowl.h"
#include "Clock.h"
#include "RandomSource.h"

#include <gtest/gtest.h>

using namespace pelloria;

TEST(Creature, Placeholder) { EXPECT_TRUE(true); }
