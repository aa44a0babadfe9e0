// SPDX-License-Identifier: MIT
#include "ChartLoader.h"

#include "ModuleLibrary.h"

namespace pelloria {

ChartLoader::ChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>("pelloria-charts", option))
{
    const auto open = reinterpret_cast<OpenChartsFunction>(Module->Symbol(OPEN_CHARTS_SYMBOL));
    Charts.reset(open());
}

ChartLoader::~ChartLoader() = default;

} // namespace pelloria
