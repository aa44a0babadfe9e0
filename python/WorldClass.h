// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.World: a PythonWorld with its properties, its picture and its steps.
class WorldClass {
public:
    static void Define(pybind11::module_& module);
};

} // namespace pelloria
