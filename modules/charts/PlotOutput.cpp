// SPDX-License-Identifier: MIT
#include "modules/charts/PlotOutput.h"

#include "base/CliError.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"

namespace pelloria {

PlotOutput::PlotOutput(const std::string& option, const std::string& path) : File(option, path)
{
    const std::optional<PlotFormat> format = PlotFormatOf(path);
    if (!format) {
        // The runner refuses such a name as it reads the option; this says the same.
        throw CliError(option + ": '" + path + "' does not end in " +
                       OptionValues::EndingList(*OptionTable::Find(option, PROGRAM_SIM)));
    }
    FileFormat = *format;
    File.Open();
}

} // namespace pelloria
