// SPDX-License-Identifier: MIT
#include "modules/charts/ChartFailure.h"

#include "Version.h"
#include "base/CliError.h"
#include "files/TemporaryFiles.h"

namespace pelloria {

// Fills the members in their declared order; End receives a function pointer, so nothing is
// cleaned up until the chart module calls it.
ChartFailure ChartFailure::Of(const std::string& option)
{
    return {PELLORIA_SIM_PROGRAM,
            option + ": charts need Qt's offscreen platform, which could not start", EXIT_USAGE,
            &TemporaryFiles::End};
}

} // namespace pelloria
