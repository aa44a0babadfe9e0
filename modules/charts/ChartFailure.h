// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// How the chart module ends the runner when Qt meets a problem it would abort on:
// with one line, `Program: StartFailure` when no platform could start and
// `Program: ` and Qt's first line otherwise, and `Status`, through `End`, which
// does not return. The module installs Qt's message handler itself, so that the
// runner needs no Qt until a chart is asked for.
struct ChartFailure {
    std::string Program;
    std::string StartFailure;
    int Status = 0;
    void (*End)(const std::string& line, int status) = nullptr;

    // The runner's failure for the charts of `option`: the temporaries go first.
    static ChartFailure Of(const std::string& option);
};

} // namespace pelloria
