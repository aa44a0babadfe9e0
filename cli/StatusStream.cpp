// SPDX-License-Identifier: MIT
#include "cli/StatusStream.h"

#include "Version.h"
#include "cli/CliOptions.h"

namespace pelloria {

// The options are read here and not kept; only the error stream has to outlive this object. An
// explicit choice about progress beats the terminal test.
StatusStream::StatusStream(std::ostream& err, const CliOptions& options, bool errIsTerminal)
    : Err(err), ClockStartGiven(options.ClockStart.has_value()),
      ShowsProgress(options.Progress.value_or(errIsTerminal)), ErrIsTerminal(errIsTerminal)
{
}

void StatusStream::AnnounceClockStart(std::int64_t clockStart) const
{
    // A start the user gave needs no repeating back to them.
    if (!ClockStartGiven) {
        Err << PELLORIA_SIM_PROGRAM ": clock start " << clockStart << " (repeat with --clock-start "
            << clockStart << ")\n"
            << std::flush;
    }
}

void StatusStream::Note(const std::string& line) const
{
    Err << PELLORIA_SIM_PROGRAM ": " << line << '\n' << std::flush;
}

std::unique_ptr<ProgressBar> StatusStream::Bar(std::int64_t total, const std::string& unit) const
{
    if (!ShowsProgress) {
        return nullptr;
    }
    // The terminal flag is passed separately, because progress can be forced on when standard
    // error is not a terminal.
    return std::make_unique<ProgressBar>(Err, total, unit, ErrIsTerminal);
}

} // namespace pelloria
