// SPDX-License-Identifier: MIT
#include "ModuleInterface.h"
#include "QtChartRenderer.h"
#include "QtIndexCharts.h"

// Returns a new object that the caller must own; ChartLoader does so.
pelloria::ChartRenderer* PelloriaOpenCharts()
{
    return new pelloria::QtChartRenderer();
}

// Ownership passes to the caller here too.
pelloria::IndexCharts* PelloriaOpenIndexCharts()
{
    return new pelloria::QtIndexCharts();
}
