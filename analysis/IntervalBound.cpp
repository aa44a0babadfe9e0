// SPDX-License-Identifier: MIT
#include "analysis/IntervalBound.h"

#include <string_view>

namespace pelloria {

namespace {

// An index column and the column of its interval.
struct IntervalPair {
    const IndexColumn* Index = nullptr;
    const IndexColumn* Conf = nullptr;
};

// Pairs by name: "S1_settings_conf" loses its suffix and finds "S1_settings". Morris columns are
// passed over by their group, so a new bounded index needs only its X and X_conf entries in
// INDEX_COLUMNS.
std::vector<IntervalPair> IntervalPairs()
{
    constexpr std::string_view SUFFIX = "_conf";
    std::vector<IntervalPair> pairs;
    for (const IndexColumn& conf : INDEX_COLUMNS) {
        if (!conf.Name.ends_with(SUFFIX) || conf.Group == IndexGroup::Morris) {
            continue;
        }
        const std::string_view name = conf.Name.substr(0, conf.Name.size() - SUFFIX.size());
        for (const IndexColumn& index : INDEX_COLUMNS) {
            if (index.Name == name) {
                pairs.push_back({&index, &conf});
            }
        }
    }
    return pairs;
}

} // namespace

void DropWideIntervals(std::vector<IndexRow>& rows, std::vector<std::string>& warnings)
{
    // Built on the first call and kept; the pointers stay valid because INDEX_COLUMNS lives as
    // long as the program.
    static const std::vector<IntervalPair> pairs = IntervalPairs();
    std::string metric;
    std::vector<std::string> dropped;
    const auto warn = [&] {
        if (!dropped.empty()) {
            std::string names;
            for (std::size_t i = 0; i < dropped.size(); ++i) {
                // Three names read "S1 of a, ST of a and S1 of b".
                names += (i == 0 ? "" : i + 1 == dropped.size() ? " and " : ", ") + dropped[i];
            }
            const std::string bound = std::to_string(static_cast<int>(MAX_HALF_WIDTH));
            warnings.push_back(
                metric + ": " + names +
                (dropped.size() == 1
                     ? " has an interval wider than " + bound + " and is left empty"
                     : " have intervals wider than " + bound + " and are left empty"));
        }
        dropped.clear();
    };
    for (IndexRow& row : rows) {
        // A change of name closes the previous metric's warning, so a metric's rows must stand
        // together or it is warned of more than once. warn() reads `metric` by reference and so
        // has to run before the new name is stored.
        if (row.Metric != metric) {
            warn();
            metric = row.Metric;
        }
        for (const IntervalPair& pair : pairs) {
            // An interval that is NaN counts as too wide as well, while an empty one does not.
            if (TooWide(row.*pair.Conf->Field)) {
                dropped.push_back(std::string(pair.Index->Name) + " of " + row.Parameter);
                row.*pair.Index->Field = std::nullopt;
                row.*pair.Conf->Field = std::nullopt;
            }
        }
    }
    // No further row follows to close the last metric's warning.
    warn();
}

} // namespace pelloria
