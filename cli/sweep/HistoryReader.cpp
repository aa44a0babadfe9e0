// SPDX-License-Identifier: MIT
#include "HistoryReader.h"

#include "OptionValues.h"

#include <charconv>
#include <fstream>

namespace pelloria {

namespace {

constexpr std::string_view HEADER = "step,pbowls,cbowls\n";
// The longest sample: a step, two counts of up to 11 characters, commas and newline.
constexpr std::int64_t LONGEST_ROW = 19 + 1 + 11 + 1 + 11 + 1;

// Reads a number and the character after it, or fails.
template <typename Number> bool Take(const char*& at, const char* end, Number& value, char after)
{
    // Overflow counts as an error. A number that reaches the end of the text fails too, because
    // its separator is missing, so a row cut off in the middle is never accepted.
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
    // Checked before steps enters the size limit below.
    if (steps < 0 || steps > OptionValues::MAX_STEPS) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // For 10 steps this is the header's 19 bytes plus 11 rows of 44, or 503.
    const auto longest = static_cast<std::size_t>(HEADER.size() + (steps + 1) * LONGEST_ROW);
    std::string text;
    char chunk[65536];
    // The last, short read fails but still delivers bytes, which gcount reveals.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > longest) {
            return std::nullopt;
        }
    }
    // The loop ends on a read error as well as at the end of the file; only the error is refused
    // here.
    if (in.bad()) {
        return std::nullopt;
    }
    return Parse(text, steps);
}

std::optional<RunStatistics> HistoryReader::Parse(std::string_view text, std::int64_t steps)
{
    if (steps < 0 || steps > OptionValues::MAX_STEPS || text.substr(0, HEADER.size()) != HEADER) {
        return std::nullopt;
    }
    const char* at = text.data() + HEADER.size();
    const char* end = text.data() + text.size();
    RunStatistics statistics;
    // Each row's step must equal its position, so gaps, repeats and reordered rows all fail.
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
    // Catches a history that stops early at a row boundary: with steps 3, rows 0 to 2 give 3
    // samples and not 4.
    if (statistics.PBowls.Samples != steps + 1) {
        return std::nullopt;
    }
    return statistics;
}

} // namespace pelloria
