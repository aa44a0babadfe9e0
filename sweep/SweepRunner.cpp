// SPDX-License-Identifier: MIT
#include "sweep/SweepRunner.h"

#include "files/OutputFile.h"
#include "formats/CsvHistoryWriter.h"
#include "run/RunCancelled.h"
#include "run/SimulationRun.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

namespace pelloria {

std::int64_t SweepRunner::DefaultJobs()
{
    return std::max<std::int64_t>(1, std::thread::hardware_concurrency());
}

RunStatistics SweepRunner::RunOne(const SweepRun& run,
                                  const std::optional<std::string>& historyDir) const
{
    RunStatistics statistics;
    SimulationRun simulation(run.Config);
    SimulationRun::ProgressCallback checkStop;
    if (Stop != nullptr) {
        checkStop = [this](std::int64_t) {
            if (Stop->load()) {
                throw RunCancelled();
            }
        };
    }
    if (!historyDir) {
        const std::array<RunObserver*, 1> observers{&statistics};
        simulation.Run(observers, nullptr, checkStop);
        return statistics;
    }
    const std::filesystem::path path =
        std::filesystem::path(*historyDir) / Plan.HistoryFileName(run);
    OutputFile output("--csv-dir", path.string());
    output.Open();
    CsvHistoryWriter history(output);
    const std::array<RunObserver*, 2> observers{&statistics, &history};
    simulation.Run(observers, nullptr, checkStop);
    output.Commit();
    return statistics;
}

std::vector<RunStatistics> SweepRunner::Run(const std::optional<std::string>& historyDir,
                                            const std::function<void()>& onRunDone) const
{
    std::vector<std::size_t> all(Plan.Runs().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    return Run(all, historyDir, onRunDone);
}

std::vector<RunStatistics> SweepRunner::Run(const std::vector<std::size_t>& indices,
                                            const std::optional<std::string>& historyDir,
                                            const std::function<void()>& onRunDone) const
{
    const std::vector<SweepRun>& runs = Plan.Runs();
    std::vector<RunStatistics> results(indices.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex errorLock;
    std::exception_ptr firstError;

    const auto work = [&] {
        while (!stop.load() && (Stop == nullptr || !Stop->load())) {
            const std::size_t index = next.fetch_add(1);
            if (index >= indices.size()) {
                return;
            }
            try {
                results[index] = RunOne(runs[indices[index]], historyDir);
            } catch (...) {
                const std::lock_guard guard(errorLock);
                if (!firstError) {
                    firstError = std::current_exception();
                }
                stop.store(true);
                return;
            }
            if (onRunDone) {
                onRunDone();
            }
        }
    };

    const auto workers = static_cast<std::size_t>(std::clamp<std::int64_t>(
        Jobs, 1, static_cast<std::int64_t>(std::max<std::size_t>(indices.size(), 1))));
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    if (Stop != nullptr && Stop->load()) {
        throw RunCancelled();
    }
    return results;
}

} // namespace pelloria
