// SPDX-License-Identifier: MIT
#include "modules/charts/IndexChartLoader.h"

#include "Version.h"
#include "modules/ModuleInterface.h"
#include "modules/ModuleLibrary.h"
#include "modules/charts/ChartFailure.h"

namespace pelloria {

// Loads the module, then takes ownership of the charts its entry point makes. Members are
// destroyed in reverse order, so Drawing goes before Module.
IndexChartLoader::IndexChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>(PELLORIA_CHARTS_MODULE, option))
{
    Drawing.reset(
        PELLORIA_MODULE_ENTRY(*Module, PelloriaOpenIndexCharts)(ChartFailure::Of(option)));
}

IndexChartLoader::~IndexChartLoader() = default;

} // namespace pelloria
