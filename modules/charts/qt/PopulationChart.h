// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

class QChart;

namespace pelloria {

class PlotRecorder;

// Both counts against the step, 0 to N: each pixel column drawn from its lowest to
// its highest count, as an oscilloscope draws, and a dashed line where a kind dies
// out.
class PopulationChart {
public:
    static std::unique_ptr<QChart> Make(const PlotRecorder& recorder, const QString& title);
};

} // namespace pelloria
