// SPDX-License-Identifier: MIT
#include "modules/charts/qt/PhaseChart.h"

#include "modules/charts/PhaseTrace.h"
#include "modules/charts/StepSpans.h"
#include "modules/charts/qt/ChartStyle.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace pelloria {

namespace {

// Draws a run as a path of one count against the other, shaded from Early to Late as the steps go
// on. Make fits the axes to the highest counts, cuts the path into a line series for each share of
// the steps, and marks both ends. The points must come in step order, since a change of share is
// what closes a piece.
const QColor Early(170, 200, 235);
const QColor Late(8, 40, 110);

// Blends the two colours for a time from 0 to 1. Adding 0.5 makes the cast round: blue at 0.25 is
// 203.75 and gives 204, not 203.
QColor Shade(double time)
{
    const auto mix = [time](int from, int to) {
        return static_cast<int>(from + (to - from) * time + 0.5);
    };
    return {mix(Early.red(), Late.red()), mix(Early.green(), Late.green()),
            mix(Early.blue(), Late.blue())};
}

// A series of a single point, so that the legend names it. The chart takes ownership in Attach.
QScatterSeries* Marker(const QString& name, const QColor& fill, QPointF at,
                       QScatterSeries::MarkerShape shape)
{
    auto* marker = new QScatterSeries;
    marker->setName(name);
    marker->setUseOpenGL(false);
    marker->setMarkerShape(shape);
    marker->setMarkerSize(11);
    marker->setColor(fill);
    marker->setBorderColor(Late);
    marker->append(at);
    return marker;
}

} // namespace

std::unique_ptr<QChart> PhaseChart::Make(const PhaseTrace& trace, std::int64_t steps,
                                         const QString& title)
{
    std::unique_ptr<QChart> chart = ChartStyle::NewChart(title);
    const std::vector<PhaseTrace::Point> points = trace.Points();
    // Starting at 1 leaves the axis a range even when the counts are all 0.
    std::int32_t mostPBowls = 1;
    std::int32_t mostCBowls = 1;
    for (const PhaseTrace::Point& point : points) {
        mostPBowls = std::max(mostPBowls, point.PBowls);
        mostCBowls = std::max(mostCBowls, point.CBowls);
    }
    QValueAxis* x = ChartStyle::RoundAxis(0, mostPBowls, QStringLiteral("PBOWLs"));
    QValueAxis* y = ChartStyle::RoundAxis(0, mostCBowls, QStringLiteral("CBOWLs"));
    // The code below needs at least one point: flush reads the last of the piece, and the markers
    // read both ends.
    if (points.empty()) {
        return chart;
    }

    // Each equal share of the steps gets its shade. A piece starts where the one
    // before ended, so the path stays whole; standing still adds no point.
    const StepSpans shares(steps + 1, SHADES);
    QList<QPointF> piece;
    std::int64_t share = 0;
    const auto flush = [&] {
        // A single point means that the counts stood still through the share, so there is no line
        // to draw.
        if (piece.size() > 1) {
            auto* line = new QLineSeries;
            line->setUseOpenGL(false);
            // With 5 shares, share 4 gets 4 / 4 = 1, the full late shade. A lone share would
            // divide by 0, so it is given 1 directly.
            line->setPen(QPen(
                Shade(shares.Size() == 1
                          ? 1.0
                          : static_cast<double>(share) / static_cast<double>(shares.Size() - 1)),
                1.5));
            line->replace(piece);
            ChartStyle::Attach(*chart, line, x, y);
            // Works only after Attach, as the legend has no marker for a series before the chart
            // holds it.
            ChartStyle::HideFromLegend(*chart, line);
        }
        const QPointF last = piece.back();
        piece = {last};
    };
    for (const PhaseTrace::Point& point : points) {
        const QPointF at(point.PBowls, point.CBowls);
        if (piece.isEmpty()) {
            piece.append(at);
            continue;
        }
        // The flush comes before the new share is set, because it shades by the old one. The
        // stretch leading to this point then belongs to the new share.
        if (shares.Of(point.Step) != share) {
            flush();
            share = shares.Of(point.Step);
        }
        if (piece.back() != at) {
            piece.append(at);
        }
    }
    // No change of share follows the last piece, so it is drawn here.
    flush();

    const PhaseTrace::Point first = points.front();
    const PhaseTrace::Point last = points.back();
    ChartStyle::Attach(*chart,
                       Marker(QStringLiteral("start (step 0)"), Early,
                              QPointF(first.PBowls, first.CBowls),
                              QScatterSeries::MarkerShapeCircle),
                       x, y);
    ChartStyle::Attach(*chart,
                       Marker(QStringLiteral("end (step %1)").arg(steps), Late,
                              QPointF(last.PBowls, last.CBowls),
                              QScatterSeries::MarkerShapeRectangle),
                       x, y);
    return chart;
}

} // namespace pelloria
