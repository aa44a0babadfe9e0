// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.experiment(): a design run as pelloria-sim --design runs it, on C++
// threads with the GIL released, and (summary, indices) as --summary and
// --indices write them. Its keywords stand for the runner's design options, with
// their defaults, and are held to the same rules (DesignRules): one the method
// does not take is refused, as the runner refuses the option.
class PythonExperiment {
public:
    // The keywords of a design's options, None when not given.
    struct DesignKeywords {
        pybind11::handle Samples;
        pybind11::handle Levels;
        pybind11::handle SecondOrder;
        pybind11::handle DesignSeed;
        pybind11::handle Bootstrap;
    };

    static pybind11::object Call(pybind11::handle design, pybind11::handle vary,
                                 const DesignKeywords& keywords, pybind11::handle runs,
                                 pybind11::handle steps, pybind11::handle clockStart,
                                 pybind11::handle jobs, const pybind11::kwargs& settings);
};

} // namespace pelloria
