/*
 * Turns one recorded run into up to two chart files. The constructor opens the requested outputs,
 * the recorder then collects the run's samples, Write renders them and Commit finishes the
 * outputs. An output that was not requested stays null and is skipped at each step.
 */
#include "RunPlots.h"

#include "ChartDocument.h"
#include "PhaseChart.h"
#include "PlotTitle.h"
#include "PopulationChart.h"

#include <QChart>

namespace pelloria {

namespace {

void Draw(PlotOutput& output, PlotSize size, const QString& title, std::unique_ptr<QChart> chart)
{
    // The panels are pushed one by one because an initializer list would have to copy the
    // unique_ptr.
    std::vector<std::unique_ptr<QChart>> panels;
    panels.push_back(std::move(chart));
    ChartDocument document(size, title, std::move(panels));
    output.Write(document.Render(output.Format()));
}

} // namespace

RunPlots::RunPlots(const PlotOptions& options, const RunConfig& config)
    : Size(options.ChartSize), Config(config), Recording(config.Steps, options.ChartSize.Width)
{
    // PlotOutput checks and opens its path when constructed, so a bad one fails before any sample
    // is recorded.
    if (options.PlotPath) {
        Population = std::make_unique<PlotOutput>("--plot", *options.PlotPath);
    }
    if (options.PhasePlotPath) {
        Phase = std::make_unique<PlotOutput>("--phase-plot", *options.PhasePlotPath);
    }
}

void RunPlots::Write()
{
    const QString title = QString::fromStdString(PlotTitle(Config));
    if (Population) {
        Draw(*Population, Size, title, PopulationChart::Make(Recording, title));
    }
    if (Phase) {
        Draw(*Phase, Size, title, PhaseChart::Make(Recording.Phase(), Recording.Steps(), title));
    }
}

void RunPlots::Commit()
{
    for (PlotOutput* output : {Population.get(), Phase.get()}) {
        if (output != nullptr) {
            output->Commit();
        }
    }
}

} // namespace pelloria
