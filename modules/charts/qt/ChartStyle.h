// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

#include <memory>

class QAbstractSeries;
class QChart;
class QValueAxis;

namespace pelloria {

// What every chart of the runner shares: the window's colours, white ground, no
// animation, a legend below, and value axes with round-number ticks.
class ChartStyle {
public:
    static QColor PBowlColour() { return {0, 190, 0}; }
    static QColor CBowlColour() { return {190, 0, 0}; }

    static std::unique_ptr<QChart> NewChart(const QString& title);

    // An axis from `min` to `max` exactly, ticked at round numbers from `min`.
    static QValueAxis* ExactAxis(double min, double max, const QString& title);
    // An axis from `min` to somewhat above `max`, widened to round numbers.
    static QValueAxis* RoundAxis(double min, double max, const QString& title);

    // Attaches the series to the chart and to both axes, which the chart adopts at
    // the given sides on their first use.
    static void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y,
                       Qt::Alignment ySide = Qt::AlignLeft);
    static void HideFromLegend(QChart& chart, QAbstractSeries* series);
};

} // namespace pelloria
