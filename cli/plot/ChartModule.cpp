// SPDX-License-Identifier: MIT
#include "QtChartRenderer.h"
#include "QtIndexCharts.h"

// The chart module's entry point, looked up by name when a chart is asked for.
extern "C" __attribute__((visibility("default"))) pelloria::ChartRenderer* PelloriaOpenCharts()
{
    return new pelloria::QtChartRenderer();
}

// The report's index charts, looked up by their own name.
extern "C" __attribute__((visibility("default"))) pelloria::IndexCharts* PelloriaOpenIndexCharts()
{
    return new pelloria::QtIndexCharts();
}
