// SPDX-License-Identifier: MIT
#include "modules/charts/ChartLoader.h"

#include "Version.h"
#include "modules/ModuleInterface.h"
#include "modules/ModuleLibrary.h"
#include "modules/charts/ChartFailure.h"

namespace pelloria {

// Loads the module, then takes ownership of the renderer its entry point makes.
ChartLoader::ChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>(PELLORIA_CHARTS_MODULE, option))
{
    Charts.reset(PELLORIA_MODULE_ENTRY(*Module, PelloriaOpenCharts)(ChartFailure::Of(option)));
}

// Defined here because unique_ptr needs ModuleLibrary to be a complete type to delete it.
ChartLoader::~ChartLoader() = default;

} // namespace pelloria
