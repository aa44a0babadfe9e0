// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexCharts.h"

#include <memory>
#include <string>

namespace pelloria {

class ModuleLibrary;

// The chart module, loaded for a report, and its index charts.
class IndexChartLoader {
public:
    // `option` names the output that needs it in a failure's message.
    explicit IndexChartLoader(const std::string& option);
    ~IndexChartLoader();
    IndexChartLoader(const IndexChartLoader&) = delete;
    IndexChartLoader& operator=(const IndexChartLoader&) = delete;

    IndexCharts& Charts() { return *Drawing; }

private:
    // The charts' code lives in the module, which must outlast them.
    std::unique_ptr<ModuleLibrary> Module;
    std::unique_ptr<IndexCharts> Drawing;
};

} // namespace pelloria
