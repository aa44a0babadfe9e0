// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "options/OptionReader.h"
#include "options/OptionSpec.h"
#include "options/OptionValues.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Turns the arguments (without the program name) into options, reading each from
// its row of the option table. Every mistake throws CliError with one line that
// names the option and what it accepts. Options take their value as the next
// argument or after '='.
class OptionParser {
public:
    static CliOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();

private:
    explicit OptionParser(const std::vector<std::string>& args) : Args(args) {}

    void ParseAll();
    void ParseOne(const OptionSpec& spec, const std::string& name, const std::string* value);
    void ReadFurther(const OptionSpec& spec, const std::string& value);
    bool Given(std::string_view option) const;
    void CheckCombination() const;
    void CheckPlotSize() const;

    std::int64_t Number(const std::string& option, const std::string& text, std::int64_t min,
                        std::int64_t max) const;
    std::int32_t SettingNumber(const SettingSpec& spec, const std::string& option,
                               const std::string& text) const;
    const SettingSpec& SettingByName(const std::string& option, const std::string& name) const;
    void ParseSweep(const std::string& text);
    void ParseDesign(const std::string& text);
    void ParseVary(const std::string& text);
    void CheckDesignOptionsNeedDesign() const;
    void CheckDesignDefinition() const;
    void CheckDesign() const;
    void CheckManyRuns(const std::string& what, std::int64_t runs) const;
    void ParseShard(const std::string& text);
    void CheckVideo(const std::string& path);
    void CheckMerge() const;
    void ParsePlotSize(const std::string& text);

    const std::vector<std::string>& Args;
    CliOptions Options;
    OptionReader Reader{Options};
};

} // namespace pelloria
