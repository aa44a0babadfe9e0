// SPDX-License-Identifier: MIT
#include "modules/charts/PlotOutput.h"

#include "base/CliError.h"

namespace pelloria {

PlotOutput::PlotOutput(const std::string& option, const std::string& path) : File(option, path)
{
    const std::optional<PlotFormat> format = PlotFormatOf(path);
    if (!format) {
        throw CliError(option + ": '" + path + "' does not end in .png, .svg or .pdf");
    }
    FileFormat = *format;
    File.Open();
}

} // namespace pelloria
