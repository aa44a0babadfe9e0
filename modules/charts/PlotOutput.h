// SPDX-License-Identifier: MIT
#pragma once

#include "files/OutputFile.h"
#include "modules/charts/PlotFormat.h"

#include <string>

namespace pelloria {

// One chart file: opened before the run, so that a bad path fails before any work,
// written whole and committed with the other outputs.
class PlotOutput {
public:
    PlotOutput(const std::string& option, const std::string& path);

    PlotFormat Format() const { return FileFormat; }
    void Write(const std::string& bytes) { File.Write(bytes); }
    OutputTarget& Target() { return File; }

private:
    OutputFile File;
    PlotFormat FileFormat;
};

} // namespace pelloria
