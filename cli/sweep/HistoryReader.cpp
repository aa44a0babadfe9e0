// SPDX-License-Identifier: MIT
#include "HistoryReader.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace pelloria {

namespace {

// Reads a number and the character after it, or fails.
template <typename Number> bool Take(const char*& at, const char* end, Number& value, char after)
{
    const auto [ptr, error] = std::from_chars(at, end, value);
    if (error != std::errc() || ptr == at || ptr == end || *ptr != after) {
        return false;
    }
    at = ptr + 1;
    return true;
}

} // namespace

std::optional<RunStatistics> HistoryReader::Read(const std::string& path, std::int64_t steps)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = std::move(buffer).str();

    constexpr std::string_view HEADER = "step,pbowls,cbowls\n";
    if (text.compare(0, HEADER.size(), HEADER) != 0) {
        return std::nullopt;
    }
    const char* at = text.data() + HEADER.size();
    const char* end = text.data() + text.size();
    RunStatistics statistics;
    for (std::int64_t expected = 0; at != end; ++expected) {
        std::int64_t step = 0;
        std::int32_t pbowls = 0;
        std::int32_t cbowls = 0;
        if (!Take(at, end, step, ',') || !Take(at, end, pbowls, ',') ||
            !Take(at, end, cbowls, '\n') || step != expected || step > steps) {
            return std::nullopt;
        }
        statistics.OnSample(step, pbowls, cbowls);
    }
    if (statistics.PBowls.Samples != steps + 1) {
        return std::nullopt;
    }
    return statistics;
}

} // namespace pelloria
