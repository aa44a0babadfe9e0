// SPDX-License-Identifier: MIT
#include "modules/charts/qt/SummaryChart.h"

#include "modules/charts/SweepOutcome.h"
#include "modules/charts/qt/ChartStyle.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>

namespace pelloria {

namespace {

using Points = std::vector<SweepOutcome::Point>;

// What tells the two counts apart when drawing, so that the panels loop over Kinds instead of
// repeating their code.
struct Kind {
    QString Name;
    QColor Colour;
    // Points to the member of a sweep line that holds this kind's points: `line.*kind.Of` reads
    // PBowls or CBowls.
    const Points SweepOutcome::Line::*Of;
};

// The colour functions run during static initialisation here, so they must not depend on globals
// that another source file initialises at run time.
const std::array<Kind, 2> Kinds{{
    {QStringLiteral("PBOWLs"), ChartStyle::PBowlColour(), &SweepOutcome::Line::PBowls},
    {QStringLiteral("CBOWLs"), ChartStyle::CBowlColour(), &SweepOutcome::Line::CBowls},
}};

constexpr qreal LINE_WIDTH = 2;

// The pen of the line-th line of a kind. Only the dashes tell lines of one colour
// apart, and the legend shows them on a sample about 15 pixels long: each pattern,
// in pen widths with flat ends, repeats or ends within it, so that dash-dot and
// dash-dot-dot do not look alike there.
QPen PenOf(const QColor& colour, std::size_t line)
{
    // Dash and gap lengths alternate, so each list needs an even number of entries. At a pen width
    // of 2 the first repeats every 10 pixels and the third every 16.
    static const std::array<QList<qreal>, 4> Patterns{{
        {3, 2},
        {1, 1.5},
        {4, 1.5, 1, 1.5},
        {2, 1, 1, 1, 1, 1},
    }};
    QPen pen(colour, LINE_WIDTH);
    pen.setCapStyle(Qt::FlatCap);
    const std::size_t style = line % (Patterns.size() + 1);
    if (style > 0) {
        pen.setDashPattern(Patterns[style - 1]);
    }
    return pen;
}

QString NameOf(const Kind& kind, const SweepOutcome::Line& line, std::string_view second)
{
    // A sweep over one setting has no second value, and the kind alone names the line.
    if (!line.SecondValue) {
        return kind.Name;
    }
    return kind.Name +
           QStringLiteral(" \u00b7 %1 %2")
               .arg(QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size())))
               .arg(*line.SecondValue);
}

// The parent is given for a band's edges, which belong to the band; series that are attached to a
// chart are made without one.
QLineSeries* Line(const QPen& pen, QObject* parent = nullptr)
{
    auto* series = new QLineSeries(parent);
    series->setUseOpenGL(false);
    series->setPen(pen);
    return series;
}

QValueAxis* SettingAxis(const SweepOutcome& outcome, std::string_view setting)
{
    double lowest = 0;
    double highest = 0;
    // The first point replaces both ends, so that the initial zeros don't enter the range:
    // settings from 5 to 9 give an axis from 5 to 9, not from 0.
    bool first = true;
    for (const SweepOutcome::Line& line : outcome.Lines()) {
        // Only the PBOWLs' points are read, which relies on both kinds having been measured at the
        // same settings.
        for (const SweepOutcome::Point& point : line.PBowls) {
            lowest = first ? point.X : std::min(lowest, point.X);
            highest = first ? point.X : std::max(highest, point.X);
            first = false;
        }
    }
    // A single setting of 3 gets the axis 2 to 4, and an outcome without points gets -1 to 1, as
    // an axis needs some width.
    if (lowest == highest) {
        lowest -= 1;
        highest += 1;
    }
    return ChartStyle::ExactAxis(
        lowest, highest, QString::fromUtf8(setting.data(), static_cast<qsizetype>(setting.size())));
}

std::unique_ptr<QChart> MeansPanel(const SweepOutcome& outcome, std::string_view first,
                                   std::string_view second, const QString& title)
{
    std::unique_ptr<QChart> chart =
        ChartStyle::NewChart(title + QStringLiteral(" \u00b7 mean count per run"));
    // Each line's sample in the legend, with its dashes, not a square of its colour.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    double highest = 1;
    for (const SweepOutcome::Line& line : outcome.Lines()) {
        for (const Kind& kind : Kinds) {
            for (const SweepOutcome::Point& point : line.*kind.Of) {
                // The top of the band is what must fit, not just the mean below it.
                highest = std::max(highest, point.Highest);
            }
        }
    }
    QValueAxis* x = SettingAxis(outcome, first);
    QValueAxis* y = ChartStyle::RoundAxis(0, highest, QStringLiteral("mean count"));
    for (std::size_t l = 0; l < outcome.Lines().size(); ++l) {
        const SweepOutcome::Line& line = outcome.Lines()[l];
        for (const Kind& kind : Kinds) {
            auto* band = new QAreaSeries;
            band->setUseOpenGL(false);
            // The edges are invisible and only bound the fill; as children of the band they are
            // deleted with it.
            auto* upper = Line(Qt::NoPen, band);
            auto* lower = Line(Qt::NoPen, band);
            auto* mean = Line(PenOf(kind.Colour, l));
            mean->setName(NameOf(kind, line, second));
            // With a single swept value there is no line to see, only this marker.
            mean->setPointsVisible(true);
            for (const SweepOutcome::Point& point : line.*kind.Of) {
                upper->append(point.X, point.Highest);
                lower->append(point.X, point.Lowest);
                mean->append(point.X, point.Mean);
            }
            band->setUpperSeries(upper);
            band->setLowerSeries(lower);
            QColor fill = kind.Colour;
            // Mostly transparent (40 of 255), so that overlapping bands and the grid stay visible
            // through each other.
            fill.setAlpha(40);
            band->setBrush(fill);
            band->setPen(Qt::NoPen);
            // The band goes in before the mean, which would otherwise lie under the fill.
            ChartStyle::Attach(*chart, band, x, y);
            ChartStyle::HideFromLegend(*chart, band);
            ChartStyle::Attach(*chart, mean, x, y);
            // The real lines leave the legend here because the sample entries added after the loop
            // stand for them.
            if (outcome.Lines().size() > 1) {
                ChartStyle::HideFromLegend(*chart, mean);
            }
        }
    }
    // With a second setting the legend gives each colour's kind and each dash's
    // value once, not every pair of them, so that its names fit whole.
    if (outcome.Lines().size() > 1) {
        // The sample gets no points, so it draws nothing in the plot and exists only for its
        // legend entry.
        const auto entry = [&](const QPen& pen, const QString& name) {
            QLineSeries* sample = Line(pen);
            sample->setName(name);
            ChartStyle::Attach(*chart, sample, x, y);
        };
        for (const Kind& kind : Kinds) {
            // Pen 0 is the solid one, so these entries show colour alone; the grey ones below show
            // the dashes alone, using the same index as the real lines.
            entry(PenOf(kind.Colour, 0), kind.Name);
        }
        const QString setting =
            QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size()));
        for (std::size_t l = 0; l < outcome.Lines().size(); ++l) {
            // The dereference requires that every line carries a second value whenever there is
            // more than one line.
            entry(PenOf(Qt::darkGray, l),
                  QStringLiteral("%1 %2").arg(setting).arg(*outcome.Lines()[l].SecondValue));
        }
    }
    return chart;
}

std::unique_ptr<QChart> DieOutPanel(const SweepOutcome& outcome, std::string_view first,
                                    std::string_view second)
{
    std::unique_ptr<QChart> chart = ChartStyle::NewChart(
        QStringLiteral("runs in which a kind died out, and the median step it did"));
    double latest = 0;
    for (const SweepOutcome::Line& line : outcome.Lines()) {
        for (const Kind& kind : Kinds) {
            for (const SweepOutcome::Point& point : line.*kind.Of) {
                latest = std::max(latest, point.MedianDieOutStep.value_or(0));
            }
        }
    }
    QValueAxis* x = SettingAxis(outcome, first);
    // The first panel's legend names the lines; this one says which axis is which.
    chart->legend()->hide();
    QValueAxis* share =
        ChartStyle::ExactAxis(0, 100, QStringLiteral("died out, % of runs (lines)"));
    QValueAxis* step =
        ChartStyle::RoundAxis(0, latest, QStringLiteral("median step it did (\u25b3)"));
    // Two grids of different spacing would be hard to read, so only the percentage axis keeps its
    // lines.
    step->setGridLineVisible(false);
    for (std::size_t l = 0; l < outcome.Lines().size(); ++l) {
        const SweepOutcome::Line& line = outcome.Lines()[l];
        for (const Kind& kind : Kinds) {
            const QString name = NameOf(kind, line, second);
            auto* died = Line(PenOf(kind.Colour, l));
            died->setName(name + QStringLiteral(" died out"));
            died->setPointsVisible(true);
            auto* median = new QScatterSeries;
            median->setUseOpenGL(false);
            median->setName(name + QStringLiteral(" median step"));
            median->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
            median->setMarkerSize(10);
            // White inside with a coloured border, so that the triangles stand apart from the
            // points on the share lines.
            median->setColor(Qt::white);
            median->setBorderColor(kind.Colour);
            for (const SweepOutcome::Point& point : line.*kind.Of) {
                // The share is stored as a fraction: 0.25 is drawn at 25 on the percentage axis.
                died->append(point.X, point.DiedOut * 100);
                // A setting without a median step gets no triangle, but its share is still drawn.
                if (point.MedianDieOutStep) {
                    median->append(point.X, *point.MedianDieOutStep);
                }
            }
            ChartStyle::Attach(*chart, died, x, share);
            // The medians share the x axis but are measured against the step axis on the right.
            ChartStyle::Attach(*chart, median, x, step, Qt::AlignRight);
        }
    }
    return chart;
}

} // namespace

std::vector<std::unique_ptr<QChart>> SummaryChart::Make(const SweepOutcome& outcome,
                                                        std::string_view firstSetting,
                                                        std::string_view secondSetting,
                                                        const QString& title)
{
    std::vector<std::unique_ptr<QChart>> panels;
    // The means must come first: their legend also explains the colours and dashes of the second
    // panel, which hides its own.
    panels.push_back(MeansPanel(outcome, firstSetting, secondSetting, title));
    panels.push_back(DieOutPanel(outcome, firstSetting, secondSetting));
    return panels;
}

} // namespace pelloria
