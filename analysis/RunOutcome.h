// SPDX-License-Identifier: MIT
#pragma once

#include "options/FindOutcome.h"
#include "run/RunMetric.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelloria {

// Whether the outcome --find seeks held in a run. What lives at the last step is
// read from the kinds' final counts; a bound, from the metric's cell as the
// summary writes it, so that a count over the summary gives the same hits. An
// empty cell holds no bound.
class RunOutcome {
public:
    // Throws CliError naming `option` for a metric the summary has none of, listing
    // them, and for a bound outside the metric's range in runs of `steps` steps.
    RunOutcome(FindOutcome outcome, std::int64_t steps, const std::string& option);

    bool Holds(const RunStatistics& statistics) const;
    const FindOutcome& Sought() const { return Outcome; }
    // The metric a bound reads; the summary must give it.
    std::optional<RunMetric> Metric() const { return Bounded; }

private:
    FindOutcome Outcome;
    std::optional<RunMetric> Bounded;
};

} // namespace pelloria
