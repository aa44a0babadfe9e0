// SPDX-License-Identifier: MIT
#include "IndexChartLoader.h"

#include "ModuleInterface.h"
#include "ModuleLibrary.h"
#include "QtMessages.h"

namespace pelloria {

IndexChartLoader::IndexChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>("pelloria-charts", option))
{
    SetQtStartFailure(option + ": charts need Qt's offscreen platform, which could not start");
    Drawing.reset(PELLORIA_MODULE_ENTRY(*Module, PelloriaOpenIndexCharts)());
}

IndexChartLoader::~IndexChartLoader() = default;

} // namespace pelloria
