// SPDX-License-Identifier: MIT
#include "formats/DesignFile.h"

#include "base/CliError.h"
#include "base/Quoted.h"
#include "design/GivenDesign.h"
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

// Left in place, these bytes would become part of the first column's name, which would then match
// no setting.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The fields of one line, without its line end, as CSV writes them: a field in
// double quotes may hold commas and "" for a quote, as R and spreadsheets quote
// names. `at` names the line for a field that is quoted amiss.
std::vector<std::string> Fields(std::string_view line, const std::string& at)
{
    // Take cuts off only the '\n', so a line ending in CRLF still has its '\r' here. Kept, it
    // would join the last value or count as text after a closing quote.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    std::vector<std::string> fields;
    std::size_t pos = 0;
    // Spaces around a value are a spreadsheet's habit, not part of it.
    const auto skipSpaces = [&] {
        while (pos < line.size() && line[pos] == ' ') {
            ++pos;
        }
    };
    // Each pass takes one field and stops at its comma or at the end of the line. An empty line
    // still gives one empty field, never none.
    while (true) {
        skipSpaces();
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            // Each pass copies up to the next quote. For "a""b" the first adds a, sees the doubled
            // quote, adds one quote and goes on; the second adds b and its quote closes the field,
            // giving a"b.
            while (true) {
                const std::size_t quote = line.find('"', pos);
                if (quote == std::string_view::npos) {
                    throw CliError(at + " has a quoted field that does not end on its line");
                }
                field.append(line.substr(pos, quote - pos));
                pos = quote + 1;
                if (pos < line.size() && line[pos] == '"') {
                    field += '"';
                    ++pos;
                    continue;
                }
                break;
            }
            // Spaces inside the quotes are kept, those between the closing quote and the comma are
            // dropped: "a" , is taken and "a"b is refused.
            skipSpaces();
            if (pos < line.size() && line[pos] != ',') {
                throw CliError(at + " has text after the closing quote of a field");
            }
        } else {
            // The last field has no comma after it, and std::min turns the npos of that search
            // into the end of the line.
            const std::size_t end = std::min(line.find(',', pos), line.size());
            field = line.substr(pos, end - pos);
            // For an empty field find_last_not_of gives npos, and npos + 1 wraps to 0, so erase
            // starts at 0 and leaves it empty.
            field.erase(field.find_last_not_of(' ') + 1);
            pos = end;
        }
        fields.push_back(std::move(field));
        if (pos >= line.size()) {
            return fields;
        }
        // Here `pos` is at a comma, so another field must follow, even an empty one: "a,b," gives
        // a, b and an empty third field.
        ++pos;
    }
}

} // namespace

// The division rounds down, so that rows times replicates stays within the limit: if it were 10
// runs, 3 replicates would allow 3 rows, or 9 runs. `replicates` must not be 0.
std::int64_t DesignFile::MaxRows(std::int64_t replicates)
{
    return OptionValues::MAX_RUNS / replicates;
}

// Take appends this after "; " in its own message, hence the lower case start and no full stop.
std::string DesignFile::RowLimit(std::int64_t replicates)
{
    return "with --runs " + std::to_string(replicates) + ", a design may have " +
           std::to_string(MaxRows(replicates)) + " rows, since a sweep has at most " +
           std::to_string(OptionValues::MAX_RUNS) + " runs";
}

// Opens the file and leaves the reading of its content to Take, with the row limit that follows
// from `replicates`.
Design DesignFile::Read(const std::string& path, std::int64_t replicates)
{
    InputFile file(path);
    // Tested before the general case because it has a message of its own; the other failures are
    // told by Problem().
    if (file.Status() == InputFile::State::NotRegular) {
        throw CliError("--design: '" + path + "' is not a regular file");
    }
    if (file.Status() != InputFile::State::Open) {
        throw CliError("--design: cannot read '" + path + "': " + file.Problem());
    }
    // The reader fetches its bytes through a reference to `file`, which must therefore outlive it.
    LineReader lines([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                     LONGEST_LINE);
    // A file that opened can still fail while it is read. That arrives as a system_error from
    // within Take and is turned into a CliError like the other refusals.
    try {
        return Take(path, lines, MaxRows(replicates), RowLimit(replicates));
    } catch (const std::system_error& error) {
        throw CliError("--design: cannot read '" + path + "': " + error.code().message());
    }
}

// Goes through Take as Read does, so both apply the same checks. No file is opened: `path` serves
// only to name the source in messages.
Design DesignFile::Parse(const std::string& path, std::string_view text, std::int64_t maxRows,
                         const std::string& why)
{
    LineReader lines = LineReader::Of(text, LONGEST_LINE);
    return Take(path, lines, maxRows, why);
}

// Reads the header into `settings`, then each row into values in the same column order, and throws
// at the first mistake. The design is built only once all rows have passed.
Design DesignFile::Take(const std::string& path, LineReader& lines, std::int64_t maxRows,
                        const std::string& why)
{
    const std::string where = "--design: '" + path + "'";
    std::int64_t number = 0;
    // The next line without its line end; false at the end of the file.
    const auto next = [&](std::string_view& line) {
        // Counted before the read and for each line, the header and blank ones too, so that a
        // message gives the line number an editor shows.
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
        // The last line of a file may lack its newline, so the cut depends on finding one.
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
    // Fields gives one empty name for a header that is blank or holds only spaces. A file with no
    // lines gets the same value, so that one test below refuses both.
    const std::vector<std::string> names =
        headed ? Fields(line, where + " line 1") : std::vector<std::string>{""};
    if (names == std::vector<std::string>{""}) {
        throw CliError(where + " has no header of setting names");
    }
    std::vector<const SettingSpec*> settings;
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string& name = names[c];
        const SettingSpec* setting = SettingTable::FindAsWritten(name);
        if (setting == nullptr) {
            throw CliError(where + " has an unknown column " + Quoted(name) +
                           "; the settings are " + SettingTable::Names());
        }
        // Settings are compared, not names, so pbowl-limit and pbowl_limit are found to be the
        // same column. The message adds the first spelling when the two differ.
        const auto earlier = std::find(settings.begin(), settings.end(), setting);
        if (earlier != settings.end()) {
            // `settings` has grown by one for each name so far, so a place in it is also the place
            // of the name.
            const std::string& first = names[static_cast<std::size_t>(earlier - settings.begin())];
            throw CliError(where + " has the column " + Quoted(name) + " twice" +
                           (first == name ? "" : ", first as " + Quoted(first)));
        }
        settings.push_back(setting);
    }
    std::vector<std::vector<std::int32_t>> rows;
    while (next(line)) {
        // Blank lines, with or without '\r', are no rows, so a file may end in some. A line of
        // spaces is not skipped: it has one empty value.
        if (line.empty() || line == "\r") {
            continue;
        }
        const std::string at = where + " line " + std::to_string(number);
        const std::vector<std::string> fields = Fields(line, at);
        // The loop below uses a field's index for `settings` too, so the two lengths must agree
        // first.
        if (fields.size() != settings.size()) {
            throw CliError(at + " has " + std::to_string(fields.size()) + " values for " +
                           std::to_string(settings.size()) + " columns");
        }
        // Tested before the row is added: with a limit of 3, the third row is taken and the fourth
        // throws. This also ends the reading of an overlong file early.
        if (static_cast<std::int64_t>(rows.size()) >= maxRows) {
            throw CliError(where + " has more than " + std::to_string(maxRows) + " rows" +
                           (why.empty() ? "" : "; " + why));
        }
        std::vector<std::int32_t> values;
        values.reserve(fields.size());
        for (std::size_t c = 0; c < fields.size(); ++c) {
            values.push_back(OptionValues::SettingDecimal(*settings[c], at, fields[c]));
        }
        rows.push_back(std::move(values));
    }
    if (rows.empty()) {
        throw CliError(where + " has no rows; each row below the header is a design row");
    }
    return GivenDesign::Of(settings, std::move(rows));
}

} // namespace pelloria
