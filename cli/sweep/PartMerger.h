// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Puts the parts of a sharded sweep back together into the summary one unsharded
// sweep writes, byte for byte. Refuses, with CliError naming --merge, a file that is
// not a part, parts of different sweeps, and a run that is missing or given twice.
class PartMerger {
public:
    static std::string Merge(const std::vector<std::string>& paths);

private:
    struct Part {
        std::string Path;
        std::string Text;
        std::string Fingerprint;
        std::size_t TotalRuns = 0;
        std::string_view Header;
        std::string_view Rows;
    };

    static Part Read(const std::string& path);
};

} // namespace pelloria
