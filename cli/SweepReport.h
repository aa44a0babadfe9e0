// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "design/SweepPlan.h"
#include "files/OutputFile.h"

#include <memory>
#include <ostream>
#include <string>

namespace pelloria {

class ChartLoader;

// --report of a grid sweep: the page a design gets, with the sweep's summary chart
// in place of indices and the seed's share of each metric. Opened (and the chart
// module, which draws the summary chart, loaded) before any run, so that a bad
// path fails first; written from the summary's text, so that a merged sweep gives
// the same page as an unsharded one.
class SweepReport {
public:
    explicit SweepReport(const CliOptions& options);
    ~SweepReport();
    SweepReport(const SweepReport&) = delete;
    SweepReport& operator=(const SweepReport&) = delete;

    void Open();
    // A metric whose seed share cannot be taken gets one warning line on `err`.
    void Write(const SweepPlan& plan, const std::string& summary, std::ostream& err);
    OutputTarget& Target() { return Output; }

private:
    const CliOptions& Options;
    OutputFile Output;
    std::unique_ptr<ChartLoader> Charts;
};

} // namespace pelloria
