// SPDX-License-Identifier: MIT
#include "formats/CsvTable.h"

#include "base/CliError.h"
#include "files/InputFile.h"
#include "formats/CsvCells.h"

#include <algorithm>
#include <system_error>

namespace pelloria {

namespace {

// Far more than a summary of the most runs a sweep may have.
constexpr std::size_t LONGEST_FILE = std::size_t{1} << 31;

} // namespace

// The position found is also the index into each of Rows, since Parse refuses a row of another
// width. Of two columns with the same name, the first is taken.
std::ptrdiff_t CsvTable::Column(std::string_view name) const
{
    const auto found = std::find(Header.begin(), Header.end(), name);
    return found == Header.end() ? -1 : found - Header.begin();
}

CsvTable CsvTable::Read(const std::string& path, const std::string& option)
{
    const std::string where = option + ": '" + path + "'";
    InputFile file(path);
    // Tested apart from the other failures, which have a Problem to report.
    if (file.Status() == InputFile::State::NotRegular) {
        throw CliError(where + " is not a regular file");
    }
    if (file.Status() != InputFile::State::Open) {
        throw CliError(option + ": cannot read '" + path + "': " + file.Problem());
    }
    std::string text;
    try {
        char buffer[1 << 16];
        while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
            // Checked before the block is appended, so text never grows past the bound; a file of
            // exactly that length is accepted.
            if (text.size() + got > LONGEST_FILE) {
                throw CliError(where + " is longer than " + std::to_string(LONGEST_FILE) +
                               " bytes");
            }
            text.append(buffer, got);
        }
    } catch (const std::system_error& error) {
        // A failure midway through the file reads the same to the user as one on opening it.
        throw CliError(option + ": cannot read '" + path + "': " + error.code().message());
    }
    return Parse(text, where);
}

// Takes one line at a time off the front of `text`. The first line that is not empty becomes the
// header, and each later one must have as many cells.
CsvTable CsvTable::Parse(std::string_view text, const std::string& where)
{
    if (text.find('\0') != std::string_view::npos) {
        throw CliError(where + " holds a NUL byte; it must be CSV text");
    }
    CsvTable table;
    bool headed = false;
    std::size_t number = 0;
    while (!text.empty()) {
        // Without a final line end, find gives npos and the line runs to the end of the text. For
        // "a,b\n1,2" the first pass takes 3 characters and drops 4, the second takes and drops the
        // last 3.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Empty lines count too, so that the number in a failure is the line's place in the file.
        ++number;
        // Stripped before the test for emptiness, so that a blank line ending in CR LF is left out
        // as well.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> cells = CsvCells::Of(line);
        if (!headed) {
            table.Header = std::move(cells);
            headed = true;
            continue;
        }
        if (cells.size() != table.Header.size()) {
            throw CliError(where + " line " + std::to_string(number) + " has " +
                           std::to_string(cells.size()) + " cells for " +
                           std::to_string(table.Header.size()) + " columns");
        }
        table.Rows.push_back(std::move(cells));
    }
    // Reached with text of nothing but empty lines too.
    if (!headed) {
        throw CliError(where + " is empty; it needs a header line");
    }
    return table;
}

} // namespace pelloria
