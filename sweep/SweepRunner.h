// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// Runs every run of a plan on worker threads. Each run has its own world and
// clock, so the results do not depend on the number of workers or on which worker
// took which run; they come back in the plan's order.
class SweepRunner {
public:
    // Once `stop` is set, the workers leave their runs within a few thousand steps
    // and Run throws RunCancelled.
    SweepRunner(const SweepPlan& plan, std::int64_t jobs, const std::atomic<bool>* stop = nullptr)
        : Plan(plan), Jobs(jobs), Stop(stop)
    {
    }

    // The workers of a sweep that does not say: one for each core.
    static std::int64_t DefaultJobs();

    // Writes each run's history into `historyDir` when given. `onRunDone` is called
    // on a worker thread after each run. The first failure of any run stops the
    // sweep and is rethrown here once every worker has stopped.
    std::vector<RunStatistics> Run(const std::optional<std::string>& historyDir,
                                   const std::function<void()>& onRunDone = {}) const;
    // The same for the plan's runs at `indices` only; the results follow `indices`.
    std::vector<RunStatistics> Run(const std::vector<std::size_t>& indices,
                                   const std::optional<std::string>& historyDir,
                                   const std::function<void()>& onRunDone = {}) const;

private:
    RunStatistics RunOne(const SweepRun& run, const std::optional<std::string>& historyDir) const;

    const SweepPlan& Plan;
    std::int64_t Jobs;
    const std::atomic<bool>* Stop;
};

} // namespace pelloria
