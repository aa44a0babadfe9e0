// SPDX-License-Identifier: MIT
#include "ModuleInterface.h"
#include "QtChartRenderer.h"

pelloria::ChartRenderer* PelloriaOpenCharts()
{
    return new pelloria::QtChartRenderer();
}
