// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

class QChart;

namespace pelloria {

class SweepOutcome;

// The two panels of a sweep's chart over the first swept setting: each kind's
// mean count with the replicates' band, then the share of runs in which each kind
// died out with the median step of dying out on a second axis.
class SummaryChart {
public:
    static std::vector<std::unique_ptr<QChart>> Make(const SweepOutcome& outcome,
                                                     std::string_view firstSetting,
                                                     std::string_view secondSetting,
                                                     const QString& title);
};

} // namespace pelloria
