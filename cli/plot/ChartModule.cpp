// SPDX-License-Identifier: MIT
#include "QtChartRenderer.h"

// The chart module's entry point, looked up by name when a chart is asked for.
extern "C" __attribute__((visibility("default"))) pelloria::ChartRenderer* PelloriaOpenCharts()
{
    return new pelloria::QtChartRenderer();
}
