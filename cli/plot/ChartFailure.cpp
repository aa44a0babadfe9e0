// SPDX-License-Identifier: MIT
#include "ChartFailure.h"

#include "CliError.h"
#include "TemporaryFiles.h"
#include "Version.h"

namespace pelloria {

// End is handed over as a pointer and not called here; the message names the option that asked for
// charts.
ChartFailure ChartFailure::Of(const std::string& option)
{
    return {PELLORIA_SIM_PROGRAM,
            option + ": charts need Qt's offscreen platform, which could not start", EXIT_USAGE,
            &TemporaryFiles::End};
}

} // namespace pelloria
