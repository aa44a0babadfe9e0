// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/ChartRenderer.h"

#include <memory>
#include <string>

namespace pelloria {

class ModuleLibrary;

// The chart module, loaded for the first chart of a run, and its renderer.
class ChartLoader {
public:
    // `option` names the output that needs it in a failure's message.
    explicit ChartLoader(const std::string& option);
    ~ChartLoader();
    ChartLoader(const ChartLoader&) = delete;
    ChartLoader& operator=(const ChartLoader&) = delete;

    ChartRenderer& Renderer() { return *Charts; }

private:
    // The renderer's code lives in the module, which must outlast it.
    std::unique_ptr<ModuleLibrary> Module;
    std::unique_ptr<ChartRenderer> Charts;
};

} // namespace pelloria
