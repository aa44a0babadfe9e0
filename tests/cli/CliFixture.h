// SPDX-License-Identifier: MIT
#pragma once

#include "ScratchDirFixture.h"
#include "Version.h"
#include "cli/SimApp.h"

#include <sstream>
#include <string>
#include <vector>

namespace pelloria::test {

struct CliResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the runner in-process, in a fresh directory, and reads what it wrote.
class CliFixture : public ScratchDirFixture {
protected:
    CliResult Run(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        SimApp app(out, err, false);
        CliResult result;
        result.Status = app.Run(args);
        result.Out = out.str();
        result.Err = err.str();
        return result;
    }
};

std::vector<std::string> Lines(const std::string& text);

} // namespace pelloria::test
