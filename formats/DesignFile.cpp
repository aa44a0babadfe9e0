// SPDX-License-Identifier: MIT
#include "formats/DesignFile.h"

#include "base/CliError.h"
#include "model/SettingTable.h"
#include "options/OptionValues.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace pelloria {

namespace {

// The fields of one line, without its line end.
std::vector<std::string> Fields(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(',', start);
        std::string field(line.substr(start, end - start));
        // Spaces around a value are a spreadsheet's habit, not part of it.
        field.erase(0, field.find_first_not_of(' '));
        field.erase(field.find_last_not_of(' ') + 1);
        fields.push_back(std::move(field));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

} // namespace

Design DesignFile::Read(const std::string& path, std::int64_t maxRows)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw CliError("--design: cannot read '" + path + "': " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw CliError("--design: cannot read '" + path + "': " + std::strerror(errno));
    }
    return Parse(path, text.str(), maxRows);
}

Design DesignFile::Parse(const std::string& path, const std::string& text, std::int64_t maxRows)
{
    const std::string where = "--design: '" + path + "'";
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || Fields(line) == std::vector<std::string>{""}) {
        throw CliError(where + " has no header of setting names");
    }
    Design design;
    design.Spec.Method = DesignMethod::File;
    std::vector<const SettingSpec*> settings;
    for (const std::string& name : Fields(line)) {
        const SettingSpec* setting = SettingTable::Find(name);
        if (setting == nullptr) {
            throw CliError(where + " has an unknown column '" + name + "'; the settings are " +
                           SettingTable::Names());
        }
        if (std::find(settings.begin(), settings.end(), setting) != settings.end()) {
            throw CliError(where + " has the column '" + name + "' twice");
        }
        settings.push_back(setting);
        design.Spec.Vary.push_back({name, setting->Max, setting->Min});
    }
    for (std::int64_t number = 2; std::getline(lines, line); ++number) {
        if (line.empty() || line == "\r") {
            continue;
        }
        const std::vector<std::string> fields = Fields(line);
        const std::string at = where + " line " + std::to_string(number);
        if (fields.size() != settings.size()) {
            throw CliError(at + " has " + std::to_string(fields.size()) + " values for " +
                           std::to_string(settings.size()) + " columns");
        }
        if (static_cast<std::int64_t>(design.Values.size()) >= maxRows) {
            throw CliError(where + " has more than " + std::to_string(maxRows) + " rows");
        }
        std::vector<std::int32_t> values;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const std::int32_t value = OptionValues::SettingNumber(*settings[c], at, fields[c]);
            VariedSetting& varied = design.Spec.Vary[c];
            varied.Lo = std::min(varied.Lo, value);
            varied.Hi = std::max(varied.Hi, value);
            values.push_back(value);
        }
        design.Values.push_back(std::move(values));
    }
    if (design.Values.empty()) {
        throw CliError(where + " has no rows; each row below the header is a design row");
    }
    return design;
}

} // namespace pelloria
