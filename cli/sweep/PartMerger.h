// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Puts the parts of a sharded sweep back together into the summary one unsharded
// sweep writes, byte for byte. Refuses, with CliError naming --merge, a file that is
// not a part, parts of different sweeps, and a run that is missing or given twice.
class PartMerger {
public:
    // The longest line a part may hold: far more than any row of a summary. A part
    // is read no further than its runs allow.
    static constexpr std::size_t LONGEST_LINE = 4096;

    // A part as read, and the path its messages name.
    struct PartText {
        std::string Path;
        std::string Text;
    };

    static std::string Merge(const std::vector<std::string>& paths);
    // Refuses a part whose fingerprint is not `fingerprint`, the one of the `whole`
    // ("design" or "sweep") the options define. A part without one is left to Merge.
    static void CheckFingerprints(const std::vector<std::string>& paths,
                                  const std::string& fingerprint, std::string_view whole);
    // The same with the parts already read.
    static std::string Merge(const std::vector<PartText>& texts);

private:
    struct Part {
        const PartText* Source = nullptr;
        std::string Fingerprint;
        std::size_t TotalRuns = 0;
        std::string_view Header;
        std::string_view Rows;
    };

    static PartText Read(const std::string& path);
    static Part Parse(const PartText& text);
    // `next(i)` gives the i-th of `count` parts; it stays in place until the end.
    static std::string Combine(std::size_t count,
                               const std::function<const PartText&(std::size_t)>& next);
};

} // namespace pelloria
