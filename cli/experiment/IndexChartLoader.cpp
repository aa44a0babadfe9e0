// SPDX-License-Identifier: MIT
#include "IndexChartLoader.h"

#include "ChartFailure.h"
#include "ModuleInterface.h"
#include "ModuleLibrary.h"

namespace pelloria {

// Loads the chart module, then takes ownership of the charts object that its entry point returns.
IndexChartLoader::IndexChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>("pelloria-charts", option))
{
    Drawing.reset(
        PELLORIA_MODULE_ENTRY(*Module, PelloriaOpenIndexCharts)(ChartFailure::Of(option)));
}

// Defined where ModuleLibrary is complete, as its unique_ptr needs.
IndexChartLoader::~IndexChartLoader() = default;

} // namespace pelloria
