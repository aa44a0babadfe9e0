// SPDX-License-Identifier: MIT
#include "modules/charts/qt/ChartStyle.h"

#include <QAbstractSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <algorithm>

namespace pelloria {

namespace {

QValueAxis* NewAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    QFont font = axis->titleFont();
    font.setBold(false);
    axis->setTitleFont(font);
    axis->setLabelFormat(QStringLiteral("%.10g"));
    axis->setGridLineColor(QColor(225, 225, 225));
    axis->setMinorTickCount(0);
    return axis;
}

} // namespace

std::unique_ptr<QChart> ChartStyle::NewChart(const QString& title)
{
    auto chart = std::make_unique<QChart>();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setDropShadowEnabled(false);
    // One face for all text: a PDF then embeds a single font, and two fonts come
    // out in an order that changes from process to process.
    QFont font = chart->titleFont();
    font.setBold(false);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    chart->setTitleFont(font);
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QValueAxis* ChartStyle::ExactAxis(double min, double max, const QString& title)
{
    // Qt picks the round tick interval for the range; the range itself stays.
    QValueAxis probe;
    probe.setRange(min, max);
    probe.applyNiceNumbers();
    const double interval = (probe.max() - probe.min()) / std::max(1, probe.tickCount() - 1);

    QValueAxis* axis = NewAxis(title);
    axis->setRange(min, max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(min);
    axis->setTickInterval(interval);
    return axis;
}

QValueAxis* ChartStyle::RoundAxis(double min, double max, const QString& title)
{
    QValueAxis* axis = NewAxis(title);
    // A little room above the highest value keeps a line off the top edge.
    axis->setRange(min, max + std::max(1.0, (max - min) / 20));
    axis->applyNiceNumbers();
    return axis;
}

void ChartStyle::Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y,
                        Qt::Alignment ySide)
{
    chart.addSeries(series);
    if (!chart.axes().contains(x)) {
        chart.addAxis(x, Qt::AlignBottom);
    }
    if (!chart.axes().contains(y)) {
        chart.addAxis(y, ySide);
    }
    series->attachAxis(x);
    series->attachAxis(y);
}

void ChartStyle::HideFromLegend(QChart& chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

} // namespace pelloria
