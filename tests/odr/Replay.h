// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria::odr_fixture {

// The type both units define. With ODR_FIXTURE_CLASH the second unit's has one
// more member, as two headers of one name once gave the window and the engine:
// the program keeps one of the two inline destructors, which frees the other
// layout's members wrongly.
struct Replay {
    std::string Path;
#ifdef ODR_FIXTURE_CLASH
    std::string Title;
#endif
};

std::size_t SecondUnit();

} // namespace pelloria::odr_fixture
