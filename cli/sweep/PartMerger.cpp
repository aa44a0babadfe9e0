// SPDX-License-Identifier: MIT
#include "PartMerger.h"

#include "CliError.h"
#include "PartSummary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace pelloria {

namespace {

[[noreturn]] void NotAPart(const std::string& path, const std::string& why)
{
    throw CliError("--merge: '" + path + "' is not a part of a sharded sweep (" + why +
                   "); parts are the --summary files of runs with --shard");
}

std::string_view NextLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? end : end + 1);
    text.remove_prefix(line.size());
    return line;
}

// The value after "key=" among the words of the first line.
std::string Field(const std::string& path, std::string_view line, std::string_view key)
{
    std::string wanted = " ";
    wanted += key;
    wanted += '=';
    const std::size_t at = line.find(wanted);
    if (at == std::string_view::npos) {
        NotAPart(path, "no " + std::string(key) + " in its first line");
    }
    const std::size_t start = at + wanted.size();
    const std::size_t end = line.find_first_of(" \n", start);
    return std::string(line.substr(start, end - start));
}

} // namespace

PartMerger::Part PartMerger::Read(const std::string& path)
{
    Part part;
    part.Path = path;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        throw CliError("--merge: cannot read '" + path + "': " + std::strerror(errno));
    }
    part.Text = std::move(text).str();

    std::string_view rest = part.Text;
    const std::string_view mark = NextLine(rest);
    if (mark.rfind(PartSummary::MARK, 0) != 0) {
        NotAPart(path, "its first line is not " + std::string(PartSummary::MARK));
    }
    part.Fingerprint = Field(path, mark, "fingerprint");
    const std::string runs = Field(path, mark, "runs");
    const auto [ptr, error] =
        std::from_chars(runs.data(), runs.data() + runs.size(), part.TotalRuns);
    if (runs.empty() || ptr != runs.data() + runs.size() || error != std::errc()) {
        NotAPart(path, "runs=" + runs + " is not a number");
    }
    part.Header = NextLine(rest);
    if (part.Header.rfind("run,", 0) != 0 || part.Header.back() != '\n') {
        NotAPart(path, "its second line is not a header starting with run");
    }
    if (!rest.empty() && rest.back() != '\n') {
        NotAPart(path, "its last line is incomplete");
    }
    part.Rows = rest;
    return part;
}

std::string PartMerger::Merge(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        throw CliError("--merge needs the part files after it");
    }
    std::vector<Part> parts;
    parts.reserve(paths.size());
    for (const std::string& path : paths) {
        parts.push_back(Read(path));
        const Part& first = parts.front();
        const Part& part = parts.back();
        if (part.Fingerprint != first.Fingerprint || part.TotalRuns != first.TotalRuns ||
            part.Header != first.Header) {
            throw CliError("--merge: '" + part.Path + "' is from another sweep than '" +
                           first.Path + "' (fingerprint " + part.Fingerprint + ", not " +
                           first.Fingerprint + ")");
        }
    }

    const Part& first = parts.front();
    const auto columns = std::count(first.Header.begin(), first.Header.end(), ',');
    constexpr auto NONE = std::numeric_limits<std::size_t>::max();
    std::vector<std::string_view> rows(first.TotalRuns);
    std::vector<std::size_t> source(first.TotalRuns, NONE);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        std::string_view rest = parts[p].Rows;
        for (std::size_t line = 3; !rest.empty(); ++line) {
            const std::string_view row = NextLine(rest);
            std::size_t run = 0;
            const auto [ptr, error] = std::from_chars(row.data(), row.data() + row.size(), run);
            if (error != std::errc() || *ptr != ',' || run >= first.TotalRuns ||
                std::count(row.begin(), row.end(), ',') != columns) {
                throw CliError("--merge: '" + parts[p].Path + "' line " + std::to_string(line) +
                               " is not a row of this sweep");
            }
            if (source[run] != NONE) {
                throw CliError("--merge: run " + std::to_string(run) + " appears twice (in '" +
                               parts[source[run]].Path + "' and '" + parts[p].Path + "')");
            }
            source[run] = p;
            rows[run] = row.substr(static_cast<std::size_t>(ptr - row.data()) + 1);
        }
    }

    const auto missing = std::count(source.begin(), source.end(), NONE);
    if (missing > 0) {
        const auto firstMissing = std::find(source.begin(), source.end(), NONE) - source.begin();
        throw CliError("--merge: " + std::to_string(missing) + " of the sweep's " +
                       std::to_string(first.TotalRuns) + " runs are missing (the first is run " +
                       std::to_string(firstMissing) + "); is a part missing or unfinished?");
    }

    std::string out(first.Header.substr(4));
    std::size_t size = out.size();
    for (const std::string_view row : rows) {
        size += row.size();
    }
    out.reserve(size);
    for (const std::string_view row : rows) {
        out += row;
    }
    return out;
}

} // namespace pelloria
