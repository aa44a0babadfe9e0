#pragma once

#include "PlotOptions.h"
#include "PlotOutput.h"
#include "PlotRecorder.h"
#include "RunConfig.h"

#include <memory>

namespace pelloria {

// The --plot and --phase-plot outputs of a single run: the recorder watches the
// run, then Write draws both charts. Needs a QApplication from Write on.
class RunPlots {
public:
    RunPlots(const PlotOptions& options, const RunConfig& config);

    static bool Wanted(const PlotOptions& options)
    {
        return options.PlotPath.has_value() || options.PhasePlotPath.has_value();
    }

    RunObserver& Recorder() { return Recording; }
    void Write();
    void Commit();

private:
    PlotSize Size;
    RunConfig Config;
    std::unique_ptr<PlotOutput> Population;
    std::unique_ptr<PlotOutput> Phase;
    PlotRecorder Recording;
};

} // namespace pelloria
