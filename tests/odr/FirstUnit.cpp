// SPDX-License-Identifier: MIT
#include "Replay.h"

// Exits with 0 when "first", 5 characters, and SecondUnit's 6 add up to 11.
int main()
{
    pelloria::odr_fixture::Replay replay;
    replay.Path = "first";
    return replay.Path.size() + pelloria::odr_fixture::SecondUnit() == 11 ? 0 : 1;
}
