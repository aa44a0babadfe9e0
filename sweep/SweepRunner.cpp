// SPDX-License-Identifier: MIT
#include "sweep/SweepRunner.h"

#include "base/CliError.h"
#include "base/WorkerThreads.h"
#include "files/OutputFile.h"
#include "formats/CsvHistoryWriter.h"
#include "run/RunCancelled.h"
#include "run/SimulationRun.h"
#include "run/ThinnedSamples.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace pelloria {

// Executes a plan's runs on a pool that consists of the calling thread and the threads
// StartWorkers adds. Run shares out the indices through an atomic counter, and RunOne simulates
// one run and writes its history when asked. Workers wait on a `go` flag until the whole pool
// exists. A failure or a cancel ends the loops early, and Run throws only after it has joined the
// threads.
std::int64_t SweepRunner::DefaultJobs()
{
    // The standard lets hardware_concurrency return 0 when the number is unknown, so at least one
    // job is given.
    return std::max<std::int64_t>(1, std::thread::hardware_concurrency());
}

RunStatistics SweepRunner::RunOne(const SweepRun& run, const RunOutputs& outputs) const
{
    RunStatistics statistics(run.Config);
    SimulationRun simulation(run.Config);
    SimulationRun::ProgressCallback checkStop;
    if (Stop != nullptr) {
        // The simulation has no stop flag of its own here: the progress callback throws, and the
        // exception carries the worker out of the run.
        checkStop = [this](std::int64_t) {
            if (Stop->load()) {
                throw RunCancelled();
            }
        };
    }
    if (!outputs.HistoryDir) {
        const std::array<RunObserver*, 1> observers{&statistics};
        simulation.Run(observers, nullptr, checkStop);
        return statistics;
    }
    const std::filesystem::path path =
        std::filesystem::path(*outputs.HistoryDir) / Plan.HistoryFileName(run);
    OutputFile output("--csv-dir", path.string());
    output.Open();
    CsvHistoryWriter history(output);
    ThinnedSamples kept(history, outputs.HistoryEvery);
    const std::array<RunObserver*, 2> observers{&statistics, &kept};
    simulation.Run(observers, nullptr, checkStop);
    // The thinned samples are finished while the file is still open to them, and Commit comes
    // last. A run that throws skips both, so its history is not committed.
    kept.Finish();
    output.Commit();
    return statistics;
}

std::size_t SweepRunner::Workers(std::size_t runs) const
{
    // With 8 jobs and 3 runs there are 3 workers, and with 0 jobs there is 1. The inner max keeps
    // the upper bound at 1 for an empty list, since clamp needs a bound no lower than its minimum.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(
        Jobs, 1, static_cast<std::int64_t>(std::max<std::size_t>(runs, 1))));
}

void SweepRunner::StartWorkers(std::size_t runs, WorkerThreads& threads,
                               const std::function<void()>& work, std::atomic<bool>& stop,
                               std::atomic<bool>& go) const
{
    const std::size_t workers = Workers(runs);
    // Counting starts at 1 because the calling thread is a worker too. When w is 2 and the start
    // is refused, the caller and one thread exist, so the message offers 2.
    for (std::size_t w = 1; w < workers; ++w) {
        if (!threads.Start(work)) {
            // The runs would go on with fewer workers than asked for; say so instead.
            stop.store(true);
            go.store(true);
            go.notify_all();
            threads.Join();
            throw CliError("--jobs: only " + std::to_string(w) + " of the " +
                           std::to_string(workers) + " worker threads could start (" +
                           threads.Refusal() + "); give " + std::to_string(w) + " or fewer");
        }
    }
    go.store(true);
    go.notify_all();
}

void SweepRunner::Reserve(std::size_t runs) const
{
    std::atomic<bool> stop{false};
    std::atomic<bool> go{false};
    // Declared after the flags and so destroyed before them, as the threads still use `go`.
    WorkerThreads threads;
    StartWorkers(
        runs, threads, [&go] { go.wait(false); }, stop, go);
}

std::vector<RunStatistics> SweepRunner::Run(const std::optional<std::string>& historyDir,
                                            const std::function<void()>& onRunDone) const
{
    std::vector<std::size_t> all(Plan.Runs().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    return Run(all, RunOutputs{historyDir, 1, {}}, onRunDone);
}

std::vector<RunStatistics> SweepRunner::Run(const std::vector<std::size_t>& indices,
                                            const RunOutputs& outputs,
                                            const std::function<void()>& onRunDone) const
{
    const std::vector<SweepRun>& runs = Plan.Runs();
    // Each slot is written by the one worker that drew its index, so the results need no lock.
    std::vector<RunStatistics> results(indices.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex errorLock;
    std::exception_ptr firstError;

    // No run begins before every worker has started, so that a refused thread leaves
    // no history behind.
    std::atomic<bool> go{false};
    const auto work = [&] {
        go.wait(false);
        // `stop` is this call's own flag for a failure, while Stop is the caller's request to
        // cancel; either keeps a worker from taking another run.
        while (!stop.load() && (Stop == nullptr || !Stop->load())) {
            const std::size_t index = next.fetch_add(1);
            if (index >= indices.size()) {
                return;
            }
            try {
                results[index] = RunOne(runs[indices[index]], outputs);
                if (outputs.Finished) {
                    outputs.Finished(indices[index], results[index]);
                }
                if (onRunDone) {
                    onRunDone();
                }
            } catch (...) {
                const std::lock_guard guard(errorLock);
                // Only the first failure is kept. Those of other workers, often the cancel that
                // follows, are dropped.
                if (!firstError) {
                    firstError = std::current_exception();
                }
                stop.store(true);
                return;
            }
        }
    };

    WorkerThreads threads;
    StartWorkers(indices.size(), threads, work, stop, go);
    work();
    // After the join no worker touches the results or firstError, so both are read without the
    // lock.
    threads.Join();
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    // A worker that sees Stop between runs leaves without an exception, so this check keeps
    // results with unfilled slots from being returned.
    if (Stop != nullptr && Stop->load()) {
        throw RunCancelled();
    }
    return results;
}

} // namespace pelloria
