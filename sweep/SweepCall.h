// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"
#include "design/SweepAxis.h"
#include "model/SettingSpec.h"
#include "options/ArgumentSpelling.h"
#include "run/RunConfig.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// One column of a summary, named as the summary file names it.
struct SummaryColumn {
    enum class Kind {
        Whole,    // Whole holds the values
        Real,     // Real holds the values, a mean as the summary file rounds it, NaN for none
        Optional, // Whole holds the values, and Missing marks the cells left empty
    };
    std::string Name;
    Kind Type = Kind::Whole;
    std::vector<std::int64_t> Whole;
    std::vector<double> Real;
    std::vector<bool> Missing;
};

// A sweep or a design run in this process for a caller that wants its numbers, not
// its files: the same plan, workers and summary as pelloria-sim's, with the summary
// handed over as columns and a design's indices from the values its summary holds.
class SweepCall {
public:
    // Every combination of the axes' values, each `replicates` times.
    SweepCall(std::vector<SweepAxis> axes, std::int64_t replicates, const RunConfig& base);
    // Each row of a design `replicates` times.
    SweepCall(Design design, std::int64_t replicates, const RunConfig& base);
    ~SweepCall();
    SweepCall(SweepCall&&) noexcept;
    SweepCall& operator=(SweepCall&&) noexcept;

    // A Latin hypercube, Sobol or Morris design of `replicates` runs a row, built
    // once the spec keeps the design's rules: `given` holds those of --samples,
    // --levels, --second-order and --bootstrap the caller set. Mistakes throw
    // CliError naming the arguments as `spelling` writes them.
    static Design Build(const DesignSpec& spec, std::span<const std::string_view> given,
                        std::int64_t replicates, const ArgumentSpelling& spelling);
    // A design given as its rows, each a value of each column's setting in its
    // range, as a data frame holds one (GivenDesign).
    static Design Given(std::span<const SettingSpec* const> columns,
                        std::vector<std::vector<std::int32_t>> rows);
    // A varied setting's range and a grid's size, as DesignRules checks them.
    static VariedSetting Varied(const SettingSpec& setting, std::int64_t lo, std::int64_t hi,
                                const std::string& where, const std::string& text,
                                const ArgumentSpelling& spelling);
    static void CheckGrid(std::int64_t runs, const ArgumentSpelling& spelling);
    // A design of `rows` rows, each run `replicates` times, within the limit of runs.
    static void CheckRuns(std::int64_t rows, std::int64_t replicates,
                          const ArgumentSpelling& spelling);
    // One worker for each core.
    static std::int64_t DefaultJobs();

    // The runs Run runs.
    std::int64_t Runs() const;
    // Runs every run on `jobs` workers; once `stop` is set, they leave their runs and
    // this throws RunCancelled. `onRunDone`, when given, is called on a worker
    // thread after each run.
    void Run(std::int64_t jobs, const std::atomic<bool>* stop,
             const std::function<void()>& onRunDone = {});

    // After Run: the summary's columns in the summary file's order.
    std::vector<SummaryColumn> Summary() const;
    // After Run, for a design: its indices, the columns of --indices; a metric that
    // cannot be analysed adds a line to `warnings`.
    IndexTable Indices(std::vector<std::string>& warnings) const;

private:
    struct State;
    std::unique_ptr<State> Data;
};

} // namespace pelloria
