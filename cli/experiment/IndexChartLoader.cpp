// SPDX-License-Identifier: MIT
#include "IndexChartLoader.h"

#include "ModuleLibrary.h"

namespace pelloria {

IndexChartLoader::IndexChartLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>("pelloria-charts", option))
{
    const auto open =
        reinterpret_cast<OpenIndexChartsFunction>(Module->Symbol(OPEN_INDEX_CHARTS_SYMBOL));
    Drawing.reset(open());
}

IndexChartLoader::~IndexChartLoader() = default;

} // namespace pelloria
