// SPDX-License-Identifier: MIT
#pragma once

#include "python/ManyRunKeywords.h"

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.experiment(): a design run as pelloria-sim --design runs it, on C++
// threads with the GIL released, and (summary, indices) as --summary and
// --indices write them. Its keywords stand for the runner's options, with their
// defaults, and are held to the same rules (DesignRules): one the method does not
// take is refused, as the runner refuses the option.
class PythonExperiment {
public:
    // The keywords of a design's options, None when not given.
    struct DesignKeywords {
        pybind11::handle Vary;
        pybind11::handle Samples;
        pybind11::handle Levels;
        pybind11::handle SecondOrder;
        pybind11::handle DesignSeed;
        pybind11::handle Bootstrap;
    };
    // The keywords of how its runs run.
    using RunKeywords = ManyRunKeywords;

    static pybind11::object Call(pybind11::handle design, const DesignKeywords& keywords,
                                 const RunKeywords& running, const pybind11::kwargs& settings);
};

} // namespace pelloria
