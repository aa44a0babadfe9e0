// SPDX-License-Identifier: MIT
#include "modules/charts/qt/QtIndexCharts.h"

#include "modules/charts/qt/ChartDocument.h"
#include "modules/charts/qt/ChartStyle.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>

namespace pelloria {

namespace {

// Draws sensitivity indices as SVG charts, from rows in which each index may be absent. The public
// methods pick the rows that hold their index, build one or two chart panels and pass them to Svg,
// which stacks them in one document. The bar charts share BarPanel, which expects one inner list
// per name with one entry per kind. Axis ranges are worked out from the values and their intervals
// before any series is attached.
constexpr PlotSize PANEL{720, 380};
// Half the width of a group: the bars of the group centred on 1 fill 0.7 to 1.3.
constexpr double BAR = 0.3;

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An axis over low..high widened to round numbers. ChartStyle's round axis keeps
// a whole unit of room, too much for indices, which lie near 0..1.
QValueAxis* FractionAxis(double low, double high, const QString& title)
{
    // Equal ends would give an empty range, so 0 to 0 is treated as one unit wide and becomes 0 to
    // 0.05 before rounding.
    const double span = high > low ? high - low : 1;
    // This axis joins no chart; it only lends Qt's rounding, and its new ends are read back.
    QValueAxis probe;
    probe.setRange(low, high + span / 20);
    probe.applyNiceNumbers();
    return ChartStyle::ExactAxis(probe.min(), probe.max(), title);
}

// One estimate and its interval, drawn as a bar.
struct Bar {
    double Value = 0;
    // Half the interval's length: the whisker runs from Value - Conf to Value + Conf.
    double Conf = 0;
};

// Categories centred on 1, 2, ... with their names below.
QCategoryAxis* NameAxis(const std::vector<QString>& names, const QString& title)
{
    // Names must be distinct, since QCategoryAxis takes each label only once.
    auto* axis = new QCategoryAxis();
    axis->setRange(0.5, static_cast<double>(names.size()) + 0.5);
    axis->setStartValue(0.5);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Qt wants each category's upper end, the lower one being where the previous category
        // stopped. The first name thus covers 0.5 to 1.5 and the second 1.5 to 2.5, with centres
        // at 1 and 2.
        axis->append(names[i], static_cast<double>(i) + 1.5);
    }
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setTitleText(title);
    axis->setGridLineVisible(false);
    // More than four names are tilted so that long ones don't run into each other.
    if (names.size() > 4) {
        axis->setLabelsAngle(-60);
    }
    return axis;
}

QLineSeries* Segment(QPointF from, QPointF to)
{
    auto* series = new QLineSeries();
    series->setUseOpenGL(false);
    series->setPen(QPen(Qt::black, 1.5));
    series->append(from);
    series->append(to);
    return series;
}

// Groups of bars, one group per name and one bar per kind in it, each with its
// interval as a whisker. The first bar of each kind carries the legend.
std::unique_ptr<QChart> BarPanel(const QString& title, const std::vector<QString>& names,
                                 const std::vector<QString>& kinds,
                                 const std::vector<std::vector<std::optional<Bar>>>& bars,
                                 const QString& axisTitle)
{
    static const std::array<QColor, 3> Colours{QColor(70, 110, 200), QColor(230, 140, 40),
                                               QColor(120, 120, 120)};
    std::unique_ptr<QChart> chart = ChartStyle::NewChart(title);
    // These starting values keep the zero baseline in range and stop a panel of tiny indices from
    // being stretched to full height.
    double low = 0;
    double high = 0.1;
    for (const auto& group : bars) {
        for (const auto& bar : group) {
            if (bar) {
                low = std::min(low, bar->Value - bar->Conf);
                high = std::max(high, bar->Value + bar->Conf);
            }
        }
    }
    QCategoryAxis* x = NameAxis(names, axisTitle);
    QValueAxis* y = FractionAxis(low, high, QString());
    // Two kinds get bars 0.3 wide, a single kind one of 0.6, so groups are equally wide in every
    // panel.
    const double width = BAR * 2 / static_cast<double>(kinds.size());
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        // Set at the first bar actually drawn, not at the first name, so a kind whose first entry
        // is absent still gets its legend entry.
        bool named = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::optional<Bar>& bar = bars[i][kind];
            if (!bar) {
                continue;
            }
            // With two kinds, the second bar of the second group starts at 1 + 1 - 0.3 + 0.3 = 2.0
            // and ends at 2.3. An absent bar leaves its place empty rather than shifting the
            // others.
            const double left =
                static_cast<double>(i) + 1 - BAR + width * static_cast<double>(kind);
            auto* upper = new QLineSeries();
            upper->append(left, bar->Value);
            upper->append(left + width, bar->Value);
            auto* lower = new QLineSeries();
            lower->append(left, 0);
            lower->append(left + width, 0);
            auto* area = new QAreaSeries(upper, lower);
            // The area draws from these two lines, so they are made its children and live exactly
            // as long as it does.
            upper->setParent(area);
            lower->setParent(area);
            area->setName(kinds[kind]);
            area->setBrush(Colours[kind % Colours.size()]);
            area->setPen(QPen(Colours[kind % Colours.size()].darker(), 1));
            ChartStyle::Attach(*chart, area, x, y);
            if (named) {
                ChartStyle::HideFromLegend(*chart, area);
            }
            named = true;
            const double middle = left + width / 2;
            const double lowEnd = bar->Value - bar->Conf;
            const double highEnd = bar->Value + bar->Conf;
            // A stem and two end caps, each cap half as wide as the bar. They are attached after
            // the area so that they lie over its fill.
            for (QLineSeries* whisker :
                 {Segment({middle, lowEnd}, {middle, highEnd}),
                  Segment({middle - width / 4, lowEnd}, {middle + width / 4, lowEnd}),
                  Segment({middle - width / 4, highEnd}, {middle + width / 4, highEnd})}) {
                ChartStyle::Attach(*chart, whisker, x, y);
                ChartStyle::HideFromLegend(*chart, whisker);
            }
        }
    }
    return chart;
}

// Without a value there is no bar at all; without an interval the bar stays and its whisker
// shrinks to a tick at its end.
std::optional<Bar> BarOf(const std::optional<double>& value, const std::optional<double>& conf)
{
    if (!value) {
        return std::nullopt;
    }
    return Bar{*value, conf.value_or(0.0)};
}

std::string Svg(const QString& title, std::vector<std::unique_ptr<QChart>> panels)
{
    // Counted before the panels are moved away on the next line. Two panels make a picture of 720
    // by 760.
    const PlotSize size{PANEL.Width, PANEL.Height * static_cast<std::int32_t>(panels.size())};
    ChartDocument document(size, title, std::move(panels));
    return document.Render(PlotFormat::Svg).toStdString();
}

} // namespace

std::string QtIndexCharts::SobolBars(std::string_view metric, const std::vector<IndexRow>& rows)
{
    std::vector<QString> names;
    std::vector<std::vector<std::optional<Bar>>> firstAndTotal;
    std::vector<QString> pairs;
    std::vector<std::vector<std::optional<Bar>>> second;
    for (const IndexRow& row : rows) {
        // A row with S2 counts as a pair even if it also holds S1 or ST, and a row with none of
        // the three is dropped.
        if (row.S2) {
            pairs.push_back(Text(row.Parameter));
            second.push_back({BarOf(row.S2, row.S2Conf)});
        } else if (row.S1 || row.ST) {
            names.push_back(Text(row.Parameter));
            firstAndTotal.push_back({BarOf(row.S1, row.S1Conf), BarOf(row.ST, row.STConf)});
        }
    }
    const QString title = Text(metric) + QStringLiteral(": Sobol indices with 95 % intervals");
    std::vector<std::unique_ptr<QChart>> panels;
    panels.push_back(BarPanel(title, names, {QStringLiteral("S1"), QStringLiteral("ST")},
                              firstAndTotal, QStringLiteral("setting")));
    // The second panel appears only when some row holds a pair, so the picture's height depends on
    // the data.
    if (!pairs.empty()) {
        panels.push_back(BarPanel(Text(metric) + QStringLiteral(": second-order indices"), pairs,
                                  {QStringLiteral("S2")}, second, QStringLiteral("pair")));
    }
    return Svg(title, std::move(panels));
}

std::string QtIndexCharts::MorrisPlot(std::string_view metric, const std::vector<IndexRow>& rows)
{
    const QString title = Text(metric) + QStringLiteral(": Morris\u00a0\u03bc* and\u00a0\u03c3");
    std::unique_ptr<QChart> chart = ChartStyle::NewChart(title);
    // Both ranges must cover all rows before the first point is attached. A μ* of 0.4 with an
    // interval of 0.1 sets `right` to 0.5, which FractionAxis widens to 0.525 and then rounds.
    double right = 0;
    double top = 0;
    for (const IndexRow& row : rows) {
        if (row.MuStar) {
            right = std::max(right, *row.MuStar + row.MuStarConf.value_or(0.0));
            top = std::max(top, row.Sigma.value_or(0.0));
        }
    }
    QValueAxis* x = FractionAxis(0, right, QStringLiteral("\u03bc*"));
    QValueAxis* y = FractionAxis(0, top, QStringLiteral("\u03c3"));
    for (const IndexRow& row : rows) {
        if (!row.MuStar) {
            continue;
        }
        const double sigma = row.Sigma.value_or(0.0);
        const double conf = row.MuStarConf.value_or(0.0);
        // The whisker goes in before its point, so that the marker is drawn on top of it.
        QLineSeries* whisker = Segment({*row.MuStar - conf, sigma}, {*row.MuStar + conf, sigma});
        ChartStyle::Attach(*chart, whisker, x, y);
        ChartStyle::HideFromLegend(*chart, whisker);
        // Each parameter is a series of its own because the legend names series, not single
        // points.
        auto* point = new QScatterSeries();
        point->setUseOpenGL(false);
        point->setName(Text(row.Parameter));
        point->setMarkerSize(11);
        point->append(*row.MuStar, sigma);
        ChartStyle::Attach(*chart, point, x, y);
    }
    std::vector<std::unique_ptr<QChart>> panels;
    panels.push_back(std::move(chart));
    return Svg(title, std::move(panels));
}

std::string QtIndexCharts::SeedShareBars(const std::vector<IndexRow>& seedRows)
{
    std::vector<QString> names;
    std::vector<std::vector<std::optional<Bar>>> bars;
    for (const IndexRow& row : seedRows) {
        if (row.SeedShare) {
            names.push_back(Text(row.Metric));
            // The zero interval makes BarPanel's whisker collapse into a short line across the
            // bar's end.
            bars.push_back({Bar{*row.SeedShare, 0}});
        }
    }
    const QString title = QStringLiteral("The seed's share of each metric's variance");
    std::vector<std::unique_ptr<QChart>> panels;
    panels.push_back(
        BarPanel(title, names, {QStringLiteral("seed share")}, bars, QStringLiteral("metric")));
    return Svg(title, std::move(panels));
}

} // namespace pelloria
