// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "design/SweepPlan.h"
#include "files/OutputFile.h"
#include "run/RunConfig.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pelloria {

// --indices and --report of a design, from its summary: opened before any run, so
// that a bad path fails first; written and put in place once the summary is known.
// A metric that cannot be analysed gets one warning line on `err`, and the report
// the same line among its notes.
class DesignAnalysis {
public:
    DesignAnalysis(const CliOptions& options, const RunConfig& base, std::ostream& err);
    ~DesignAnalysis();
    DesignAnalysis(const DesignAnalysis&) = delete;
    DesignAnalysis& operator=(const DesignAnalysis&) = delete;

    void Open();
    void Write(const SweepPlan& plan, const std::string& summary);
    // The outputs written, to be put in place with the summary.
    std::vector<OutputTarget*> Targets();

private:
    const CliOptions& Options;
    RunConfig Base;
    std::ostream& Err;
    std::unique_ptr<OutputFile> Indices;
    std::unique_ptr<OutputFile> Report;
};

} // namespace pelloria
