// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/numpy.h>

namespace pelloria {

class CBowlWorld;

// The world as numpy structured arrays: the living creatures in slot order with the
// fields --state gives them, and the history the graph shows.
class WorldArrays {
public:
    static pybind11::array PBowls(const CBowlWorld& world);
    static pybind11::array CBowls(const CBowlWorld& world);
    static pybind11::array History(const CBowlWorld& world);
};

} // namespace pelloria
