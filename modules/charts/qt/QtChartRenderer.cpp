// SPDX-License-Identifier: MIT
#include "modules/charts/qt/QtChartRenderer.h"

#include "modules/charts/qt/ChartDocument.h"
#include "modules/charts/qt/PhaseChart.h"
#include "modules/charts/qt/PopulationChart.h"
#include "modules/charts/qt/SummaryChart.h"

#include <QChart>

namespace pelloria {

namespace {

// Turns recorded results into the bytes of a finished chart. A chart class builds the panels, Draw
// moves them into a ChartDocument of the page's size and title, and Render encodes them in the
// page's format. Pages with a single chart go through DrawOne, while the summary hands its panels
// straight to Draw. Bytes copies by length, so a zero byte in a binary format doesn't cut the
// result short.
std::string Bytes(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Draw(const ChartPage& page, std::vector<std::unique_ptr<QChart>> panels)
{
    ChartDocument document(page.Size, QString::fromStdString(page.Title), std::move(panels));
    return Bytes(document.Render(page.Format));
}

std::string DrawOne(const ChartPage& page, std::unique_ptr<QChart> chart)
{
    std::vector<std::unique_ptr<QChart>> panels;
    // A braced initialiser list would have to copy its elements, which unique_ptr forbids, so the
    // chart is moved in.
    panels.push_back(std::move(chart));
    return Draw(page, std::move(panels));
}

} // namespace

std::string QtChartRenderer::Population(const PlotRecorder& recorder, const ChartPage& page)
{
    return DrawOne(page, PopulationChart::Make(recorder, QString::fromStdString(page.Title)));
}

std::string QtChartRenderer::Phase(const PhaseTrace& trace, std::int64_t steps,
                                   const ChartPage& page)
{
    return DrawOne(page, PhaseChart::Make(trace, steps, QString::fromStdString(page.Title)));
}

std::string QtChartRenderer::Summary(const SweepOutcome& outcome, std::string_view firstSetting,
                                     std::string_view secondSetting, const ChartPage& page)
{
    return Draw(page, SummaryChart::Make(outcome, firstSetting, secondSetting,
                                         QString::fromStdString(page.Title)));
}

} // namespace pelloria
