// SPDX-License-Identifier: MIT
#pragma once

#include "python/ManyRunKeywords.h"

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.find(): a search run as pelloria-sim --find runs it, on C++ threads
// with the GIL released, and (summary, boxes) as pandas reads --summary and
// --boxes for the same arguments, so that the frames equal the files'.
class PythonFind {
public:
    // The keywords of the search, None when not given.
    struct SearchKeywords {
        pybind11::handle Vary;
        pybind11::handle Samples;
        pybind11::handle Rounds;
        pybind11::handle DesignSeed;
        pybind11::handle PeelAlpha;
        pybind11::handle MinMass;
        pybind11::handle BoxesMax;
    };
    // The keywords of how its runs run.
    using RunKeywords = ManyRunKeywords;

    static pybind11::object Call(pybind11::handle outcome, const SearchKeywords& search,
                                 const RunKeywords& running, const pybind11::kwargs& settings);
};

} // namespace pelloria
