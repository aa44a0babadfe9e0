// SPDX-License-Identifier: MIT
#include "modules/ModuleInterface.h"
#include "modules/charts/ChartFailure.h"
#include "modules/charts/qt/QtChartRenderer.h"
#include "modules/charts/qt/QtIndexCharts.h"
#include "qtmessages/QtMessages.h"

PELLORIA_MODULE_INTERFACE()

namespace {

// Before the charts start Qt's GUI, which is where a fatal message would come from.
void Silence(const pelloria::ChartFailure& failure)
{
    pelloria::SilenceQtMessages(failure.Program, failure.StartFailure, failure.Status, failure.End);
}

} // namespace

pelloria::ChartRenderer* PelloriaOpenCharts(const pelloria::ChartFailure& failure)
{
    Silence(failure);
    return new pelloria::QtChartRenderer();
}

pelloria::IndexCharts* PelloriaOpenIndexCharts(const pelloria::ChartFailure& failure)
{
    Silence(failure);
    return new pelloria::QtIndexCharts();
}
