// SPDX-License-Identifier: MIT
#include "ChartLoader.h"

#include "ModuleInterface.h"
#include "ModuleLibrary.h"
#include "QtMessages.h"

namespace pelloria {

ChartLoader::ChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>("pelloria-charts", option))
{
    // The failure message is registered before the module's entry is called, so that it is in
    // place if Qt starts there.
    SetQtStartFailure(option + ": charts need Qt's offscreen platform, which could not start");
    // Takes ownership of the returned renderer.
    Charts.reset(PELLORIA_MODULE_ENTRY(*Module, PelloriaOpenCharts)());
}

ChartLoader::~ChartLoader() = default;

} // namespace pelloria
