// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "model/SettingTable.h"
#include "modules/charts/PlotRecorder.h"
#include "modules/charts/PlotTitle.h"
#include "modules/charts/SweepOutcome.h"
#include "modules/charts/qt/ChartDocument.h"
#include "modules/charts/qt/PopulationChart.h"
#include "modules/charts/qt/SummaryChart.h"
#include "sweep/SweepRunner.h"

#include <QChart>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Checks the charts that runs and sweeps write, as pixels, as SVG structure and as chart objects.
// For the pixel test the counts come from the run's own CSV, and the same chart is rebuilt in the
// test; once its bytes match the file, its coordinate mapping tells where each count should be
// drawn. The sweep test recomputes the pooled means and inspects the series and legend. The last
// test starts the program in separate processes and compares the files they write byte for byte.
struct Counts {
    std::int32_t PBowls;
    std::int32_t CBowls;
};

// Reads the CSV back so that the index in the result equals the step, which holds because the rows
// start at 0 and leave no gaps. The header converts no number and is dropped by the check for
// three fields.
std::vector<Counts> History(const std::string& csv)
{
    std::vector<Counts> counts;
    for (const std::string& line : Lines(csv)) {
        int step = 0;
        Counts c{};
        if (std::sscanf(line.c_str(), "%d,%d,%d", &step, &c.PBowls, &c.CBowls) == 3) {
            counts.push_back(c);
        }
    }
    return counts;
}

bool Greenish(QRgb pixel)
{
    // The margin leaves out black, white and greys, whose channels are equal, but keeps blended
    // edges: #00be00 covering half a white pixel gives about (127, 222, 127), a difference of 95.
    return qGreen(pixel) - qRed(pixel) > 60 && qGreen(pixel) - qBlue(pixel) > 60;
}

bool Reddish(QRgb pixel)
{
    return qRed(pixel) - qGreen(pixel) > 60 && qRed(pixel) - qBlue(pixel) > 60;
}

// Which rows of pixel column x hold the colour, within the plot area.
std::vector<int> RowsOf(const QImage& image, int x, const QRectF& area, bool (*colour)(QRgb))
{
    std::vector<int> rows;
    // Leaves out the first and last rows, where the border of the plot area could be drawn.
    for (int y = static_cast<int>(area.top()) + 1; y < static_cast<int>(area.bottom()); ++y) {
        if (colour(image.pixel(x, y))) {
            rows.push_back(y);
        }
    }
    return rows;
}

TEST_F(CliFixture, PopulationLinesAreWhereTheCountsSay)
{
    constexpr int steps = 12000;
    const test::CliResult result =
        Run({"--steps", std::to_string(steps), "--clock-start", "1700000035", "--csv",
             PathOf("h.csv"), "--plot", PathOf("p.png"), "--plot-size", "900x450"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::vector<Counts> counts = History(Read("h.csv"));
    ASSERT_EQ(counts.size(), steps + 1u);

    // The same chart laid out here tells where each step and count are drawn.
    PlotRecorder recorder(steps, 900);
    for (std::size_t step = 0; step < counts.size(); ++step) {
        recorder.OnSample(static_cast<std::int64_t>(step), counts[step].PBowls,
                          counts[step].CBowls);
    }
    RunConfig config;
    // The title is built from the clock start, so it has to be the run's own for the bytes to
    // match.
    config.ClockStart = 1700000035;
    const QString title = QString::fromStdString(PlotTitle(config));
    std::vector<std::unique_ptr<QChart>> panels;
    panels.push_back(PopulationChart::Make(recorder, title));
    ChartDocument document({900, 450}, title, std::move(panels));
    const QByteArray png = document.Render(PlotFormat::Png);
    // Everything below measures positions on the chart built here, so they say something about the
    // file only if both pictures are identical.
    ASSERT_EQ(png.toStdString(), Read("p.png")) << "the file is not this chart";
    const QImage image = QImage::fromData(png);
    ASSERT_EQ(image.size(), QSize(900, 450));
    QChart& chart = document.Panel(0);
    const QRectF area = chart.plotArea();
    const auto at = [&](double step, double count) {
        return chart.mapToPosition({step, count}, chart.series().front());
    };
    // The plot area is narrower than the 900-pixel picture, so a pixel spans more than 12000 /
    // 900, or about 13, steps.
    const double stepsPerPixel = steps / area.width();

    // The lowest and highest counts of the steps within `pixels` of the step.
    const auto rangeAround = [&](int step, double pixels) {
        const int from = std::max(0, static_cast<int>(step - pixels * stepsPerPixel));
        const int to = std::min(steps, static_cast<int>(step + pixels * stepsPerPixel));
        // Starts with a low above and a high below any real count, so the first step examined
        // replaces both.
        std::pair<Counts, Counts> range{{1 << 30, 1 << 30}, {-1, -1}};
        for (int s = from; s <= to; ++s) {
            range.first = {std::min(range.first.PBowls, counts[s].PBowls),
                           std::min(range.first.CBowls, counts[s].CBowls)};
            range.second = {std::max(range.second.PBowls, counts[s].PBowls),
                            std::max(range.second.CBowls, counts[s].CBowls)};
        }
        return range;
    };

    int checked = 0;
    // Samples twelve steps, from 150 to 11117, spread over the run.
    for (int step = 150; step < steps; step += 997) {
        const int x = static_cast<int>(at(step, 0).x());
        // Lines joining neighbouring columns may reach into the next columns' range;
        // the column itself must reach its own lowest and highest count.
        const auto [low, high] = rangeAround(step, 2);
        // Half a pixel to each side is about the one column in which the step is drawn.
        const auto [ownLow, ownHigh] = rangeAround(step, 0.5);
        const auto check = [&](std::int32_t least, std::int32_t most, std::int32_t ownLeast,
                               std::int32_t ownMost, bool (*colour)(QRgb)) {
            // Picture rows grow downwards, so the highest count gives the smallest y, the top of
            // the allowed band. The 2.5 pixels leave room for the width of the line.
            const double top = at(step, most).y() - 2.5;
            const double bottom = at(step, least).y() + 2.5;
            const std::vector<int> rows = RowsOf(image, x, area, colour);
            // A failed ASSERT in a lambda leaves only the lambda, so the remaining steps are still
            // checked. It also guarantees that minmax_element below has rows to look at.
            ASSERT_FALSE(rows.empty()) << "nothing drawn at step " << step;
            for (const int y : rows) {
                EXPECT_TRUE(y >= top && y <= bottom)
                    << "step " << step << ": row " << y << " outside " << top << ".." << bottom;
            }
            std::vector<int> near = rows;
            // Cutting x down to a whole pixel can miss the column holding the extreme by one, so
            // the neighbours may supply it.
            for (const int dx : {-1, 1}) {
                const std::vector<int> more = RowsOf(image, x + dx, area, colour);
                near.insert(near.end(), more.begin(), more.end());
            }
            // The smallest row number is the highest point on the picture, so the minimum is bound
            // to the name highest.
            const auto [highest, lowest] = std::minmax_element(near.begin(), near.end());
            // This is the reverse of the band check: the line must actually reach the column's own
            // extremes, so a curve that was averaged or thinned out fails.
            EXPECT_LE(*highest, at(step, ownMost).y() + 2.5) << "step " << step;
            EXPECT_GE(*lowest, at(step, ownLeast).y() - 2.5) << "step " << step;
        };
        // Where the two ranges come close, one line may cover the other.
        if (at(step, low.PBowls).y() + 6 < at(step, high.CBowls).y() ||
            at(step, low.CBowls).y() + 6 < at(step, high.PBowls).y()) {
            check(low.PBowls, high.PBowls, ownLow.PBowls, ownHigh.PBowls, Greenish);
            check(low.CBowls, high.CBowls, ownLow.CBowls, ownHigh.CBowls, Reddish);
            ++checked;
        }
    }
    // Steps where the lines run close are skipped, so this keeps the test from passing with next
    // to nothing compared.
    EXPECT_GE(checked, 4);
}

// The <g> groups that draw polylines with a solid stroke of the colour.
int SolidGroupsOf(const QString& svg, const QString& colour, bool& wellFormed)
{
    QXmlStreamReader xml(svg);
    int groups = 0;
    bool inGroup = false;
    bool counted = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("g")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // Each opening <g> replaces the state of the one before; closing tags are not
            // followed. A polyline therefore counts towards the most recently opened group.
            inGroup = attributes.value(QStringLiteral("stroke")) == colour &&
                      !attributes.hasAttribute(QStringLiteral("stroke-dasharray"));
            counted = false;
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("polyline") && inGroup &&
                   !counted) {
            ++groups;
            // A series may be split into several polylines, so a group counts once however many it
            // holds.
            counted = true;
        }
    }
    // The reader also reports its end when it meets an error, so leaving the loop does not by
    // itself mean the document was sound.
    wellFormed = !xml.hasError();
    return groups;
}

TEST_F(CliFixture, SvgIsWellFormedWithTwoSeries)
{
    const test::CliResult result = Run({"--steps", "3000", "--clock-start", "1700000035", "--plot",
                                        PathOf("p.svg"), "--plot-size", "800x400"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const QString svg = QString::fromStdString(Read("p.svg"));
    bool wellFormed = false;
    EXPECT_EQ(SolidGroupsOf(svg, QStringLiteral("#00be00"), wellFormed), 1);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(SolidGroupsOf(svg, QStringLiteral("#be0000"), wellFormed), 1);
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 800 400\"")));
    // A plain run seeds first, and its title says so with the CBOWL values that
    // differ from the settings' defaults.
    EXPECT_TRUE(svg.contains(QStringLiteral("<title>clock 1700000035 \u00b7 first seeding "
                                            "(cbowl-initial-life 100, cbowl-gain 25, "
                                            "cbowl-breed-life 400)</title>")));
}

TEST_F(CliFixture, SummaryPlotHoldsOnePointPerSweptValue)
{
    const std::vector<std::int32_t> limits{20, 40, 60};
    const std::vector<std::int32_t> speeds{2, 4};
    const test::CliResult result =
        Run({"--steps", "400", "--clock-start", "1700000000", "--sweep", "pbowl-limit=20,40,60",
             "--sweep", "cbowl-speed=2,4", "--runs", "2", "--summary", PathOf("s.csv"),
             "--summary-plot", PathOf("s.svg")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    bool wellFormed = false;
    SolidGroupsOf(QString::fromStdString(Read("s.svg")), QStringLiteral("#00be00"), wellFormed);
    EXPECT_TRUE(wellFormed);

    RunConfig base;
    base.Steps = 400;
    base.ClockStart = 1700000000;
    // Three limits, two speeds and two replicates make twelve runs. The replicates vary fastest,
    // so results[0] and results[1] share limit 20 and speed 2.
    const SweepPlan plan(
        {{SettingTable::Find("pbowl-limit"), limits}, {SettingTable::Find("cbowl-speed"), speeds}},
        2, base);
    const std::vector<RunStatistics> results = SweepRunner(plan, 1).Run({});
    const SweepOutcome outcome(plan, results);
    ASSERT_EQ(outcome.Lines().size(), speeds.size());
    // The first line's first point pools the two replicates of limit 20, speed 2.
    const double mean = (results[0].PBowls.Mean() + results[1].PBowls.Mean()) / 2;
    EXPECT_DOUBLE_EQ(outcome.Lines()[0].PBowls[0].Mean, mean);
    EXPECT_DOUBLE_EQ(outcome.Lines()[0].PBowls[0].Lowest,
                     std::min(results[0].PBowls.Mean(), results[1].PBowls.Mean()));

    std::vector<std::unique_ptr<QChart>> panels =
        SummaryChart::Make(outcome, "pbowl-limit", "cbowl-speed", QStringLiteral("t"));
    ASSERT_EQ(panels.size(), 2u);
    int lines = 0;
    for (const std::unique_ptr<QChart>& panel : panels) {
        for (QAbstractSeries* series : panel->series()) {
            const auto* line = qobject_cast<QLineSeries*>(series);
            // An empty line is a sample of the legend, which the test below reads.
            if (series->type() == QAbstractSeries::SeriesTypeLine && line->count() > 0) {
                // The first swept setting runs along the axis, so each line has three points, one
                // per limit; the second setting tells the lines apart.
                EXPECT_EQ(line->count(), static_cast<int>(limits.size()))
                    << line->name().toStdString();
                EXPECT_TRUE(line->name().contains(QStringLiteral("cbowl-speed")));
                ++lines;
            }
        }
    }
    // Means and shares: both kinds for each cbowl-speed.
    EXPECT_EQ(lines, 2 * 2 * static_cast<int>(speeds.size()));

    // The legend shows line samples, not squares: each kind's colour and each
    // speed's dashes once, the speeds' dashes unlike each other. Its markers show
    // once the chart is in a document's scene.
    QLegend* legend = panels[0]->legend();
    // Moving the panels hands over the pointers, not the charts themselves, so the legend taken
    // above stays valid while this document lives.
    const ChartDocument document({900, 450}, QStringLiteral("t"), std::move(panels));
    EXPECT_EQ(legend->markerShape(), QLegend::MarkerShapeFromSeries);
    QStringList labels;
    std::vector<QList<qreal>> dashes;
    for (QLegendMarker* marker : legend->markers()) {
        // Hidden markers are passed over, which leaves just the four legend samples.
        if (marker->isVisible()) {
            labels << marker->label();
            // The sample is drawn with its line's pen.
            const QPen pen = qobject_cast<QLineSeries*>(marker->series())->pen();
            // Solid lines are recorded as an empty pattern, so that they compare as undashed.
            dashes.push_back(pen.style() == Qt::SolidLine ? QList<qreal>() : pen.dashPattern());
        }
    }
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("PBOWLs"), QStringLiteral("CBOWLs"),
                           QStringLiteral("cbowl-speed 2"), QStringLiteral("cbowl-speed 4")}));
    ASSERT_EQ(dashes.size(), 4u);
    // The entries follow the labels: 0 and 1 are the two kinds, 2 and 3 the two speeds.
    EXPECT_NE(dashes[2], dashes[3]);
}

// Runs the built program in a process of its own, waits up to 60 seconds and expects exit code 0.
// The failure message is evaluated only when that check fails, so after a success the returned
// bytes are all of the error output.
QByteArray RunProgram(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(PELLORIA_SIM_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardError();
}

// Repeating a plot within one process would share state such as Qt's hash seed, which normally
// differs from process to process; separate processes show whether any of it reaches the files.
TEST_F(CliFixture, PlotsAreTheSameBytesInEveryProcess)
{
    for (const char* run : {"a", "b"}) {
        const QString name = QString::fromLatin1(run);
        RunProgram({"--steps", "2000", "--clock-start", "1700000035", "--set", "pbowl-limit=60",
                    "--plot", Dir.filePath(name + ".pdf"), "--phase-plot",
                    Dir.filePath(name + ".svg")});
        RunProgram({"--steps", "300", "--clock-start", "1700000035", "--sweep", "pbowl-limit=20,40",
                    "--summary", Dir.filePath(name + ".csv"), "--summary-plot",
                    Dir.filePath(name + "-sweep.pdf")});
    }
    for (const std::string ending : {".pdf", ".svg", "-sweep.pdf"}) {
        const std::string a = Read("a" + ending);
        // Two empty files would compare equal, so the content is checked first.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, Read("b" + ending)) << ending;
    }
}

} // namespace
