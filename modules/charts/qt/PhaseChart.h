// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

#include <memory>

class QChart;

namespace pelloria {

class PhaseTrace;

// PBOWLs (x) against CBOWLs (y) over the run: the path turns from light to dark
// with time, and its start and end are marked.
class PhaseChart {
public:
    static std::unique_ptr<QChart> Make(const PhaseTrace& trace, std::int64_t steps,
                                        const QString& title);

    // Equal shares of the steps, each drawn in one shade.
    static constexpr std::int64_t SHADES = 32;
};

} // namespace pelloria
