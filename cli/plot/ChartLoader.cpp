// SPDX-License-Identifier: MIT
#include "ChartLoader.h"

#include "ModuleLibrary.h"
#include "QtMessages.h"

namespace pelloria {

ChartLoader::ChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>("pelloria-charts", option))
{
    const auto open = reinterpret_cast<OpenChartsFunction>(Module->Symbol(OPEN_CHARTS_SYMBOL));
    SetQtStartFailure(option + ": charts need Qt's offscreen platform, which could not start");
    Charts.reset(open());
}

ChartLoader::~ChartLoader() = default;

} // namespace pelloria
