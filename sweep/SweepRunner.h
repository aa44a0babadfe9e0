// SPDX-License-Identifier: MIT
#pragma once

#include "base/WorkerThreads.h"
#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// What each run of a sweep writes besides its statistics.
struct RunOutputs {
    // The folder of the runs' histories, none for none, and the K of the steps they
    // keep (ThinnedSamples).
    std::optional<std::string> HistoryDir;
    std::int64_t HistoryEvery = 1;
    // Called on the worker thread with the run's number in the plan and its
    // statistics, once its history is in place and before `onRunDone`; a failure
    // stops the sweep as the run's own would.
    std::function<void(std::size_t run, const RunStatistics& statistics)> Finished;
};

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

    // Starts, all at once, the threads that Run would for `runs` runs, and lets
    // them end: a system that refuses a thread (a limit on processes or memory)
    // fails here, before any output is made, with the CliError Run would throw.
    void Reserve(std::size_t runs) const;

    // Writes each run's history into `historyDir` when given. When the system
    // refuses a worker thread, none runs and CliError names the jobs that could. `onRunDone` is
    // called on a worker thread after each run. The first failure of any run stops the sweep and is
    // rethrown here once every worker has stopped.
    std::vector<RunStatistics> Run(const std::optional<std::string>& historyDir,
                                   const std::function<void()>& onRunDone = {}) const;
    // The same for the plan's runs at `indices` only, with `outputs`; the results
    // follow `indices`.
    std::vector<RunStatistics> Run(const std::vector<std::size_t>& indices,
                                   const RunOutputs& outputs,
                                   const std::function<void()>& onRunDone = {}) const;

private:
    std::size_t Workers(std::size_t runs) const;
    // Starts the workers but the calling thread; on a refusal, stops and joins
    // those started and throws CliError. Either way sets `go`.
    void StartWorkers(std::size_t runs, WorkerThreads& threads, const std::function<void()>& work,
                      std::atomic<bool>& stop, std::atomic<bool>& go) const;
    RunStatistics RunOne(const SweepRun& run, const RunOutputs& outputs) const;

    const SweepPlan& Plan;
    std::int64_t Jobs;
    const std::atomic<bool>* Stop;
};

} // namespace pelloria
