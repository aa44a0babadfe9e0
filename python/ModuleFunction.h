// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace pelloria {

// A function of the module as a C extension's own functions are: its __self__ is
// the module, so help() lists it under FUNCTIONS with its signature, where a
// function pybind11 adds is a "method of builtins.PyCapsule instance". `body` does
// the work and reads the arguments, as pybind11 does; `doc` opens with
// "name(parameters)\n--\n\n", the line inspect and help() read the signature from.
class ModuleFunction {
public:
    static void Add(pybind11::module_& module, const char* name, pybind11::cpp_function body,
                    const std::string& doc);
};

} // namespace pelloria
