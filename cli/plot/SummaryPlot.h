#pragma once

#include "PlotOptions.h"
#include "PlotOutput.h"
#include "RunStatistics.h"
#include "sweep/SweepPlan.h"

#include <vector>

namespace pelloria {

// The --summary-plot output of a sweep. Needs a QApplication from Write on.
class SummaryPlot {
public:
    explicit SummaryPlot(const PlotOptions& options);

    void Write(const SweepPlan& plan, const std::vector<RunStatistics>& results,
               const RunConfig& base, std::int64_t replicates);
    void Commit() { Output.Commit(); }

private:
    PlotSize Size;
    PlotOutput Output;
};

} // namespace pelloria
