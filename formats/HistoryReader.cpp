// SPDX-License-Identifier: MIT
#include "formats/HistoryReader.h"

#include "base/CliError.h"
#include "files/InputFile.h"
#include "files/LineReader.h"
#include "formats/CsvHistoryWriter.h"
#include "options/OptionValues.h"
#include "run/ThinnedSamples.h"

#include <algorithm>

#include <charconv>
#include <system_error>

namespace pelloria {

namespace {

// The longest sample: a step, two counts of up to 11 characters, commas and newline.
constexpr std::size_t LONGEST_ROW = 19 + 1 + 11 + 1 + 11 + 1;

// Reads a number and the character after it, or fails.
template <typename Number>
bool TakeNumber(const char*& at, const char* end, Number& value, char after)
{
    // from_chars stops at the first character that is not part of the number and fails on one out
    // of range. `ptr == end` is tested before `*ptr`, as nothing may be read past the line. From
    // "12,7" with ',' it takes 12 and leaves `at` on the 7; on failure `at` stays put.
    const auto [ptr, error] = std::from_chars(at, end, value);
    if (error != std::errc() || ptr == at || ptr == end || *ptr != after) {
        return false;
    }
    at = ptr + 1;
    return true;
}

} // namespace

std::optional<RunStatistics> HistoryReader::Read(const std::string& path, const RunConfig& config)
{
    return ReadKept(path, config, 1);
}

// Only the outcome of the check is used. With `every` above 1 the statistics come from a part of
// the samples and are dropped.
bool HistoryReader::Holds(const std::string& path, const RunConfig& config, std::int64_t every)
{
    return ReadKept(path, config, every).has_value();
}

std::optional<RunStatistics> HistoryReader::ReadKept(const std::string& path,
                                                     const RunConfig& config, std::int64_t every)
{
    InputFile file(path);
    if (file.Status() == InputFile::State::NotRegular) {
        throw CliError("--resume: '" + path +
                       "' is not a regular file; remove it or use another directory");
    }
    // A history that cannot be opened is no error here: the caller learns that there is none to
    // use.
    if (file.Status() != InputFile::State::Open) {
        return std::nullopt;
    }
    LineReader lines([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                     LONGEST_ROW);
    try {
        return Take(lines, config, every);
    } catch (const std::system_error&) {
        // A read that fails midway counts as no history, whatever was read before it.
        return std::nullopt;
    }
}

std::optional<RunStatistics> HistoryReader::Parse(std::string_view text, const RunConfig& config)
{
    LineReader lines = LineReader::Of(text, LONGEST_ROW);
    return Take(lines, config, 1);
}

std::optional<RunStatistics> HistoryReader::Take(LineReader& lines, const RunConfig& config,
                                                 std::int64_t every)
{
    const std::int64_t steps = config.Steps;
    std::string_view line;
    // The header is compared with its line end. An `every` below 1 would keep `expected` from
    // advancing.
    if (steps < 0 || steps > OptionValues::MAX_STEPS || every < 1 ||
        lines.Next(line) != LineReader::Result::Line || line != CsvHistoryWriter::Header()) {
        return std::nullopt;
    }
    RunStatistics statistics(config);
    // The samples kept are 0, K, 2K, ... and the run's last step: its steps, or the
    // first step at which its stop condition holds, which may lie between two kept.
    bool ended = false;
    std::int64_t previous = -1;
    // `expected` is the latest step the next row may have. With 10 steps and every 4 it goes 0, 4,
    // 8, 10, the last one capped by std::min.
    for (std::int64_t expected = 0;; expected = std::min(expected + every, steps)) {
        const LineReader::Result result = lines.Next(line);
        if (result == LineReader::Result::End) {
            break;
        }
        const char* at = line.data();
        const char* end = line.data() + line.size();
        std::int64_t step = 0;
        std::int32_t pbowls = 0;
        std::int32_t cbowls = 0;
        // `ended` comes first so that a row after the last sample is refused. The '\n' after the
        // last count is required, so a row cut short fails as well.
        if (ended || result != LineReader::Result::Line || !TakeNumber(at, end, step, ',') ||
            !TakeNumber(at, end, pbowls, ',') || !TakeNumber(at, end, cbowls, '\n') || pbowls < 0 ||
            cbowls < 0) {
            return std::nullopt;
        }
        const bool stops = config.StopWhen && StopHolds(*config.StopWhen, pbowls, cbowls);
        // A step before `expected` is taken only where the stop condition holds. With every 4,
        // after step 4 comes 8, or 6 if the run stops there; 9 is refused, and so is 4 again.
        if (step <= previous || step > expected || (step < expected && !stops)) {
            return std::nullopt;
        }
        statistics.OnSample(step, pbowls, cbowls);
        previous = step;
        ended = step == steps || stops;
    }
    // A history that breaks off between two rows passes each test in the loop, and so does a
    // header alone; only the missing last sample gives them away.
    if (!ended) {
        return std::nullopt;
    }
    statistics.OnFinished();
    return statistics;
}

} // namespace pelloria
