// SPDX-License-Identifier: MIT
#pragma once

#include "files/ProgressBar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace pelloria {

struct CliOptions;

// Standard error while a run or a sweep makes its outputs: the clock start to
// repeat it with, and the progress bar (--progress, --no-progress, or by default
// when standard error is a terminal).
class StatusStream {
public:
    StatusStream(std::ostream& err, const CliOptions& options, bool errIsTerminal);

    // A clock start taken from the wall clock is printed, so that the run can be
    // repeated; called once every output has opened.
    void AnnounceClockStart(std::int64_t clockStart) const;
    // One line of the program's own on standard error, "pelloria-sim: LINE".
    void Note(const std::string& line) const;
    // Whether progress is shown: the bar, and a search's line after each round.
    bool ProgressShown() const { return ShowsProgress; }
    // A bar counting `total` `unit`; none when no progress is shown.
    std::unique_ptr<ProgressBar> Bar(std::int64_t total, const std::string& unit) const;
    // Whether progress is shown: the bar, and the lines a calibration adds.
    bool ShowsProgressLines() const { return ShowsProgress; }

private:
    std::ostream& Err;
    bool ClockStartGiven;
    bool ShowsProgress;
    bool ErrIsTerminal;
};

} // namespace pelloria
