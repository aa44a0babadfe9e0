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

std::vector<IntervalPair> IntervalPairs()
{
    constexpr std::string_view SUFFIX = "_conf";
    std::vector<IntervalPair> pairs;
    for (const IndexColumn& conf : INDEX_COLUMNS) {
        if (!conf.Name.ends_with(SUFFIX)) {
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
    static const std::vector<IntervalPair> pairs = IntervalPairs();
    std::string metric;
    std::string dropped;
    const auto warn = [&] {
        if (!dropped.empty()) {
            warnings.push_back(metric + ": " + dropped + " had an interval wider than " +
                               std::to_string(static_cast<int>(MAX_HALF_WIDTH)) + "; left empty");
        }
        dropped.clear();
    };
    for (IndexRow& row : rows) {
        if (row.Metric != metric) {
            warn();
            metric = row.Metric;
        }
        for (const IntervalPair& pair : pairs) {
            if (TooWide(row.*pair.Conf->Field)) {
                dropped += (dropped.empty() ? "" : ", ") + std::string(pair.Index->Name) + " of " +
                           row.Parameter;
                row.*pair.Index->Field = std::nullopt;
                row.*pair.Conf->Field = std::nullopt;
            }
        }
    }
    warn();
}

} // namespace pelloria
