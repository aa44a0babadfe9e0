// SPDX-License-Identifier: MIT
#include "formats/DesignFile.h"

#include "base/CliError.h"
#include "base/Quoted.h"
#include "files/InputFile.h"
#include "files/LineReader.h"
#include "model/SettingTable.h"
#include "options/OptionValues.h"

#include <algorithm>
#include <system_error>

namespace pelloria {

namespace {

// The longest line a design file may have: far more than a row of every setting.
constexpr std::size_t LONGEST_LINE = 64 * 1024;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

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

std::int64_t DesignFile::MaxRows(std::int64_t replicates)
{
    return OptionValues::MAX_RUNS / replicates;
}

std::string DesignFile::RowLimit(std::int64_t replicates)
{
    return "with --runs " + std::to_string(replicates) + ", a design may have " +
           std::to_string(MaxRows(replicates)) + " rows, since a sweep has at most " +
           std::to_string(OptionValues::MAX_RUNS) + " runs";
}

Design DesignFile::Read(const std::string& path, std::int64_t replicates)
{
    InputFile file(path);
    if (file.Status() == InputFile::State::NotRegular) {
        throw CliError("--design: '" + path + "' is not a regular file");
    }
    if (file.Status() != InputFile::State::Open) {
        throw CliError("--design: cannot read '" + path + "': " + file.Problem());
    }
    LineReader lines([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                     LONGEST_LINE);
    try {
        return Take(path, lines, MaxRows(replicates), RowLimit(replicates));
    } catch (const std::system_error& error) {
        throw CliError("--design: cannot read '" + path + "': " + error.code().message());
    }
}

Design DesignFile::Parse(const std::string& path, std::string_view text, std::int64_t maxRows,
                         const std::string& why)
{
    LineReader lines = LineReader::Of(text, LONGEST_LINE);
    return Take(path, lines, maxRows, why);
}

Design DesignFile::Take(const std::string& path, LineReader& lines, std::int64_t maxRows,
                        const std::string& why)
{
    const std::string where = "--design: '" + path + "'";
    std::int64_t number = 0;
    // The next line without its line end; false at the end of the file.
    const auto next = [&](std::string_view& line) {
        ++number;
        const LineReader::Result result = lines.Next(line);
        if (result == LineReader::Result::TooLong) {
            throw CliError(where + " line " + std::to_string(number) + " is longer than " +
                           std::to_string(LONGEST_LINE) + " bytes");
        }
        if (result == LineReader::Result::End) {
            return false;
        }
        if (line.find('\0') != std::string_view::npos) {
            throw CliError(where + " line " + std::to_string(number) +
                           " holds a NUL byte; a design file is text");
        }
        if (!line.empty() && line.back() == '\n') {
            line.remove_suffix(1);
        }
        return true;
    };
    std::string_view line;
    const bool headed = next(line);
    // A spreadsheet's "CSV UTF-8" starts with a byte-order mark.
    if (headed && line.rfind(BYTE_ORDER_MARK, 0) == 0) {
        line.remove_prefix(BYTE_ORDER_MARK.size());
    }
    if (!headed || Fields(line) == std::vector<std::string>{""}) {
        throw CliError(where + " has no header of setting names");
    }
    Design design;
    design.Spec.Method = DesignMethod::File;
    std::vector<const SettingSpec*> settings;
    for (const std::string& name : Fields(line)) {
        const SettingSpec* setting = SettingTable::Find(name);
        if (setting == nullptr) {
            throw CliError(where + " has an unknown column " + Quoted(name) +
                           "; the settings are " + SettingTable::Names());
        }
        if (std::find(settings.begin(), settings.end(), setting) != settings.end()) {
            throw CliError(where + " has the column '" + name + "' twice");
        }
        settings.push_back(setting);
        design.Spec.Vary.push_back({name, setting->Max, setting->Min});
    }
    while (next(line)) {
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
            throw CliError(where + " has more than " + std::to_string(maxRows) + " rows" +
                           (why.empty() ? "" : "; " + why));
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
