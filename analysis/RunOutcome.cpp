// SPDX-License-Identifier: MIT
#include "analysis/RunOutcome.h"

#include "base/CliError.h"
#include "base/NumberText.h"
#include "formats/SummaryMetrics.h"

#include <charconv>
#include <limits>
#include <utility>

namespace pelloria {

namespace {

using Q = MetricQuantity;

// The values a metric can take in runs of `steps` steps: counts and amplitudes
// from 0 up, steps from 0 to the last (the steps measured count step 0 too), and
// coexist 0 or 1.
std::pair<double, double> RangeOf(RunMetric metric, std::int64_t steps)
{
    const double last = static_cast<double>(steps);
    switch (metric.Quantity) {
    case Q::ExtinctStep:
    case Q::Period:
    case Q::Steps:
        return {0, last};
    case Q::CoexistSteps:
        // In runs of 100 steps, steps 0 to 100 can all count, which makes 101.
        return {0, last + 1};
    case Q::Coexist:
        return {0, 1};
    default:
        // With no upper limit only a negative bound is turned away here, and the constructor's
        // message says "any count" in place of the infinite end.
        return {0, std::numeric_limits<double>::infinity()};
    }
}

} // namespace

RunOutcome::RunOutcome(FindOutcome outcome, std::int64_t steps, const std::string& option)
    : Outcome(std::move(outcome))
{
    // An outcome that is not a bound reads no metric, so it passes unchecked and Bounded stays
    // empty. From here on only the member Outcome may be read, since the parameter has been moved
    // from.
    if (!Outcome.IsBound()) {
        return;
    }
    for (const SummaryMetrics::Metric& known : SummaryMetrics::All()) {
        if (known.Name == Outcome.Metric) {
            Bounded = known.Id;
        }
    }
    if (!Bounded) {
        throw CliError(option + ": '" + Outcome.Metric +
                       "' is not a metric of the summary; they are " + SummaryMetrics::Names());
    }
    const auto [lo, hi] = RangeOf(*Bounded, steps);
    // Both ends of the range are allowed: a bound of 0 passes for every metric, and in runs of 100
    // steps 100 passes for a period while 101 throws.
    if (Outcome.Bound < lo || Outcome.Bound > hi) {
        throw CliError(option + ": " + Outcome.Text() + " is outside the range of " +
                       Outcome.Metric + ", " + NumberText::Shortest(lo) + " to " +
                       (hi == std::numeric_limits<double>::infinity() ? std::string("any count")
                                                                      : NumberText::Shortest(hi)) +
                       " in runs of " + std::to_string(steps) + " steps");
    }
}

bool RunOutcome::Holds(const RunStatistics& statistics) const
{
    const bool pbowls = statistics.PBowls.Final > 0;
    const bool cbowls = statistics.CBowls.Final > 0;
    switch (Outcome.Is) {
    case FindOutcome::Kind::Coexist:
        return pbowls && cbowls;
    case FindOutcome::Kind::PBowlsOnly:
        return pbowls && !cbowls;
    case FindOutcome::Kind::CBowlsOnly:
        return !pbowls && cbowls;
    case FindOutcome::Kind::None:
        return !pbowls && !cbowls;
    case FindOutcome::Kind::AtLeast:
    case FindOutcome::Kind::AtMost:
        // Only the two bound kinds leave the switch. The other four have returned by now, which
        // matters because the next step dereferences Bounded, and the constructor fills that for
        // bounds alone.
        break;
    }
    const std::string cell = SummaryMetrics::Cell(*Bounded, statistics);
    double value = 0;
    // An empty or unreadable cell fails at-least and at-most alike, so a run without a value is
    // not a hit even for "at most", where the initial 0 would otherwise pass.
    if (cell.empty() ||
        std::from_chars(cell.data(), cell.data() + cell.size(), value).ec != std::errc()) {
        return false;
    }
    // Both comparisons include the bound itself: a value of 10 meets at least 10 and at most 10.
    return Outcome.Is == FindOutcome::Kind::AtLeast ? value >= Outcome.Bound
                                                    : value <= Outcome.Bound;
}

} // namespace pelloria
