// SPDX-License-Identifier: MIT
#include "modules/ModuleInterface.h"
#include "modules/charts/ChartFailure.h"
#include "modules/charts/qt/QtChartRenderer.h"
#include "qtmessages/QtMessages.h"

PELLORIA_MODULE_INTERFACE()

pelloria::ChartRenderer* PelloriaOpenCharts(const pelloria::ChartFailure& failure)
{
    // Before the charts start Qt's GUI, which is where a fatal message would come from.
    pelloria::SilenceQtMessages(failure.Program, failure.StartFailure, failure.Status, failure.End);
    return new pelloria::QtChartRenderer();
}
