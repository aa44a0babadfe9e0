// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

class LineReader;
class SweepPlan;

// Puts the parts of a sharded sweep back together into the summary one unsharded
// sweep writes, byte for byte. Refuses, with CliError naming --merge, a file that is
// not a part, parts of different sweeps or of another version of the program, and a
// run that is missing or given twice. Given the plan the options define, it refuses
// too a row whose design row, settings, replicate or clock start are not its run's.
//
// Each part is read line by line, and a line is refused as soon as it cannot belong
// to the sweep: what is held is the rows of the summary being made, no more than
// one per run, each no longer than LONGEST_CELL bytes a column, plus a read buffer.
class PartMerger {
public:
    // The longest first line or header a part may hold: far more than any has.
    static constexpr std::size_t LONGEST_LINE = 4096;
    // The longest cell of a row: a clock start of 19 digits and its sign.
    static constexpr std::size_t LONGEST_CELL = 20;

    // A part as read, and the path its messages name.
    struct PartText {
        std::string Path;
        std::string Text;
    };

    static std::string Merge(const std::vector<std::string>& paths,
                             const SweepPlan* plan = nullptr);
    // Refuses a part whose fingerprint is not `fingerprint`, the one of the `whole`
    // ("design" or "sweep") the options define. A part without one is left to Merge.
    static void CheckFingerprints(const std::vector<std::string>& paths,
                                  const std::string& fingerprint, std::string_view whole);
    // The same with the parts already read.
    static std::string Merge(const std::vector<PartText>& texts, const SweepPlan* plan = nullptr);

private:
    // A row kept: its run and where its text lies in Kept.
    struct Row {
        std::uint32_t Run;
        std::uint32_t Length;
        std::size_t Offset;
    };

    void Add(const std::string& path, LineReader& lines);
    void AddRow(const std::string& path, std::size_t line, std::string_view row);
    std::string Finish();

    explicit PartMerger(const SweepPlan* plan) : Plan(plan) {}

    const SweepPlan* Plan;
    std::string FirstPath;
    std::string Fingerprint;
    std::size_t TotalRuns = 0;
    std::string Header;
    std::size_t Columns = 0;
    std::vector<bool> Seen;
    // Each part's path and its first row in Rows, for the message about a run
    // given twice.
    std::vector<std::string> Paths;
    std::vector<std::size_t> FirstRows;
    std::vector<Row> Rows;
    std::string Kept;
};

} // namespace pelloria
