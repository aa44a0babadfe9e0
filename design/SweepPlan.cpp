// SPDX-License-Identifier: MIT
#include "design/SweepPlan.h"

#include "model/SettingTable.h"

#include <stdexcept>

namespace pelloria {

// Expands a grid or a design into a flat list of runs, each with its own copy of the base
// configuration, its settings and its clock start. Both constructors build the whole list at once,
// with a run's Index equal to its place in it. HistoryFileName later turns a run's values, and its
// row and round if there are any, into a file name.
SweepPlan::SweepPlan(std::vector<SweepAxis> axes, std::int64_t replicates, const RunConfig& base)
    : SweptAxes(std::move(axes)), BaseConfig(base), ReplicateCount(replicates)
{
    // Starting from 1, a plan without axes still has one combination, the base itself. An axis
    // without values makes the product 0, so no run is built and the remainder below never divides
    // by zero.
    std::size_t combinations = 1;
    for (const SweepAxis& axis : SweptAxes) {
        combinations *= axis.Values.size();
    }
    AllRuns.reserve(combinations * static_cast<std::size_t>(replicates));

    for (std::size_t combination = 0; combination < combinations; ++combination) {
        std::vector<std::int32_t> values(SweptAxes.size());
        std::size_t rest = combination;
        // The combination number is read as mixed-radix digits, last axis first. With axes of 2
        // and 3 values, combination 4 gives 4 % 3 = 1 for the second axis, then 4 / 3 = 1 for the
        // first.
        for (std::size_t a = SweptAxes.size(); a-- > 0;) {
            const std::vector<std::int32_t>& axisValues = SweptAxes[a].Values;
            values[a] = axisValues[rest % axisValues.size()];
            rest /= axisValues.size();
        }
        for (std::int64_t r = 0; r < replicates; ++r) {
            SweepRun run;
            run.Index = AllRuns.size();
            run.Values = values;
            run.Replicate = r;
            run.Config = base;
            // The start depends on the replicate alone, so equal replicates of different
            // combinations share it.
            run.Config.ClockStart = base.ClockStart + r;
            for (std::size_t a = 0; a < SweptAxes.size(); ++a) {
                run.Config.Settings.push_back({SweptAxes[a].Setting, values[a]});
            }
            AllRuns.push_back(std::move(run));
        }
    }
}

SweepPlan::SweepPlan(Design design, std::int64_t replicates, const RunConfig& base)
    : BaseConfig(base), ReplicateCount(replicates), Rows(std::move(design))
{
    // The design has been moved into Rows by now, so it is read from there and not from the
    // parameter.
    for (const VariedSetting& varied : Rows->Spec.Vary) {
        const SettingSpec* setting = SettingTable::Find(varied.Name);
        if (setting == nullptr) {
            throw std::logic_error("SweepPlan: unknown setting " + varied.Name);
        }
        SweptAxes.push_back({setting, {}});
    }
    AllRuns.reserve(Rows->Values.size() * static_cast<std::size_t>(replicates));
    for (std::size_t row = 0; row < Rows->Values.size(); ++row) {
        for (std::int64_t r = 0; r < replicates; ++r) {
            SweepRun run;
            run.Index = AllRuns.size();
            run.Values = Rows->Values[row];
            run.Replicate = r;
            run.DesignRow = row;
            run.Config = base;
            // With 3 replicates, replicate 1 of row 2 starts at T + 3 * 2 + 1 = T + 7, and the
            // next row begins at T + 9.
            run.Config.ClockStart =
                base.ClockStart + replicates * static_cast<std::int64_t>(row) + r;
            for (std::size_t a = 0; a < SweptAxes.size(); ++a) {
                // Values are matched to settings by position, so a row needs a value for each
                // varied setting, in the same order.
                run.Config.Settings.push_back({SweptAxes[a].Setting, run.Values[a]});
            }
            AllRuns.push_back(std::move(run));
        }
    }
}

std::string SweepPlan::HistoryFileName(const SweepRun& run) const
{
    std::string name;
    if (Round) {
        name = "round-" + std::to_string(*Round) + "_";
    }
    if (run.DesignRow) {
        // In a search, row 5 of a round whose first row is 200 is named row-205; otherwise
        // FirstRow is 0 and the design's own row number shows.
        name += "row-" + std::to_string(FirstRow + *run.DesignRow) + "_";
    }
    for (std::size_t a = 0; a < SweptAxes.size(); ++a) {
        name += std::string(SweptAxes[a].Setting->Name) + "-" + std::to_string(run.Values[a]) + "_";
    }
    return name + "rep-" + std::to_string(run.Replicate) + ".csv";
}

void SweepPlan::NameHistoriesByRound(std::int64_t round, std::size_t firstRow)
{
    // Only the names change: the runs keep their Index and DesignRow, so this must come before the
    // first file name is asked for.
    Round = round;
    FirstRow = firstRow;
}

} // namespace pelloria
