#pragma once

#include "CliOptions.h"
#include "OptionValues.h"

#include <string>
#include <vector>

namespace pelloria {

// Turns the arguments (without the program name) into options. Every mistake
// throws CliError with one line that names the option and what it accepts.
// Options take their value as the next argument or after '='.
class OptionParser {
public:
    static constexpr std::int64_t MAX_STEPS = OptionValues::MAX_STEPS;
    static constexpr std::int64_t MAX_CLOCK_START = OptionValues::MAX_CLOCK_START;
    static constexpr std::int64_t MAX_RUNS = 1000000;
    static constexpr std::int64_t MAX_JOBS = 256;
    static constexpr std::int64_t MAX_VIDEO_EVERY = 2147483647;
    static constexpr std::int64_t MIN_VIDEO_FPS = 1;
    static constexpr std::int64_t MAX_VIDEO_FPS = 240;

    static CliOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();

private:
    explicit OptionParser(const std::vector<std::string>& args) : Args(args) {}

    void ParseAll();
    void ParseOne(const std::string& name, const std::string* value);
    void CheckCombination() const;
    void CheckPlotSize() const;

    std::int64_t Number(const std::string& option, const std::string& text, std::int64_t min,
                        std::int64_t max) const;
    std::int32_t SettingNumber(const SettingSpec& spec, const std::string& option,
                               const std::string& text) const;
    const SettingSpec& SettingByName(const std::string& option, const std::string& name) const;
    void ParseSet(const std::string& text);
    void ParseSweep(const std::string& text);
    void ParseFrame(const std::string& text);
    void ParseShard(const std::string& text);
    void CheckMerge() const;
    void ParsePlotSize(const std::string& text);
    std::string Path(const std::string& option, const std::string& text, bool allowStdout) const;
    void MarkSeen(const std::string& option);

    const std::vector<std::string>& Args;
    std::vector<std::string> Seen;
    CliOptions Options;
};

} // namespace pelloria
