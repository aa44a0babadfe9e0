// SPDX-License-Identifier: MIT
#include "modules/charts/qt/PopulationChart.h"

#include "modules/charts/PlotRecorder.h"
#include "modules/charts/qt/ChartStyle.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cstdlib>

namespace pelloria {

namespace {

// Each column's range as a vertical stroke, entered at the end nearer to where the
// previous column left off.
QList<QPointF> Trace(const ColumnBins& bins, std::int32_t& highest)
{
    // Entries are one point for a column with a single count and two points for a stroke.
    QList<QPointF> points;
    for (const ColumnBins::Column& column : bins.Columns()) {
        highest = std::max(highest, column.Max);
        // The middle of the column: steps 10 to 19 give 14.5. The cast comes first so that the sum
        // is made in floating point and can't overflow.
        const double x = (static_cast<double>(column.FirstStep) + column.LastStep) / 2.0;
        if (column.Min == column.Max) {
            points.append({x, static_cast<double>(column.Min)});
            continue;
        }
        // The first column has no predecessor, so it starts from its own lowest count and is drawn
        // upward.
        const double last = points.isEmpty() ? column.Min : points.back().y();
        // After a stroke that ended at 7, a column of 2 to 8 is entered at 8, which is 1 away
        // rather than 5, and drawn down to 2. Ties go upward.
        const bool downward = std::abs(last - column.Max) < std::abs(last - column.Min);
        points.append({x, static_cast<double>(downward ? column.Max : column.Min)});
        points.append({x, static_cast<double>(downward ? column.Min : column.Max)});
    }
    return points;
}

QLineSeries* Line(const QString& name, const QColor& colour, const QList<QPointF>& points,
                  Qt::PenStyle style = Qt::SolidLine)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->setUseOpenGL(false);
    QPen pen(colour, 1.5, style);
    // Qt's default square cap would lengthen each dash by half a pen width at both ends and narrow
    // the gaps.
    pen.setCapStyle(Qt::FlatCap);
    series->setPen(pen);
    series->replace(points);
    return series;
}

} // namespace

std::unique_ptr<QChart> PopulationChart::Make(const PlotRecorder& recorder, const QString& title)
{
    std::unique_ptr<QChart> chart = ChartStyle::NewChart(title);
    // Starting at 1 leaves the axis some height when both counts stay at zero. Both Trace calls
    // raise it, so they must come before the y axis is made.
    std::int32_t highest = 1;
    const QList<QPointF> pbowls = Trace(recorder.PBowls(), highest);
    const QList<QPointF> cbowls = Trace(recorder.CBowls(), highest);

    // A run of no steps still gets the range 0 to 1 rather than an empty one.
    QValueAxis* x =
        ChartStyle::ExactAxis(0, static_cast<double>(std::max<std::int64_t>(recorder.Steps(), 1)),
                              QStringLiteral("step"));
    QValueAxis* y = ChartStyle::RoundAxis(0, highest, QStringLiteral("count"));
    ChartStyle::Attach(*chart, Line(QStringLiteral("PBOWLs"), ChartStyle::PBowlColour(), pbowls), x,
                       y);
    ChartStyle::Attach(*chart, Line(QStringLiteral("CBOWLs"), ChartStyle::CBowlColour(), cbowls), x,
                       y);

    const auto markDieOut = [&](const QString& kind, const QColor& colour,
                                std::optional<std::int64_t> step) {
        if (!step) {
            return;
        }
        const double at = static_cast<double>(*step);
        // The line's top is read from the finished axis, not from `highest`, as the axis may end
        // at a rounder number.
        ChartStyle::Attach(*chart,
                           Line(kind + QStringLiteral(" die out at step %1").arg(*step), colour,
                                {{at, 0.0}, {at, y->max()}}, Qt::DashLine),
                           x, y);
    };
    markDieOut(QStringLiteral("PBOWLs"), ChartStyle::PBowlColour(), recorder.PBowlsDieOut());
    markDieOut(QStringLiteral("CBOWLs"), ChartStyle::CBowlColour(), recorder.CBowlsDieOut());
    return chart;
}

} // namespace pelloria
