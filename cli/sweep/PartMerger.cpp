// SPDX-License-Identifier: MIT
#include "PartMerger.h"

#include "CliError.h"
#include "OptionValues.h"
#include "PartSummary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>

namespace pelloria {

namespace {

[[noreturn]] void NotAPart(const std::string& path, const std::string& why)
{
    throw CliError("--merge: '" + path + "' is not a part of a sharded sweep (" + why +
                   "); parts are the --summary files of runs with --shard");
}

// Cuts the first line off the text and returns it with its newline. A last line without one is
// returned as it is, which lets Parse detect an incomplete line; empty text gives an empty line.
std::string_view NextLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? end : end + 1);
    text.remove_prefix(line.size());
    return line;
}

const std::string LONG_LINE =
    "a line is longer than " + std::to_string(PartMerger::LONGEST_LINE) + " bytes";

// The value after "key=" among the words of the first line.
std::string Field(const std::string& path, std::string_view line, std::string_view key)
{
    // The leading space makes the key match only at the start of a word, not at the tail of a
    // longer key.
    std::string wanted = " ";
    wanted += key;
    wanted += '=';
    const std::size_t at = line.find(wanted);
    if (at == std::string_view::npos) {
        NotAPart(path, "no " + std::string(key) + " in its first line");
    }
    const std::size_t start = at + wanted.size();
    const std::size_t end = line.find_first_of(" \n", start);
    // When no space or newline follows, end is npos and substr stops at the end of the line.
    return std::string(line.substr(start, end - start));
}

// The first line: the sweep's fingerprint and its number of runs.
struct Mark {
    std::string Fingerprint;
    std::size_t TotalRuns = 0;
};

// Used by Read to set its size limit and again by Parse, so both apply the same checks to the
// first line.
Mark ReadMark(const std::string& path, std::string_view line)
{
    if (line.size() > PartMerger::LONGEST_LINE) {
        NotAPart(path, LONG_LINE);
    }
    // A search limited to position 0 is a test for the prefix.
    if (line.rfind(PartSummary::MARK, 0) != 0) {
        NotAPart(path, "its first line is not " + std::string(PartSummary::MARK));
    }
    Mark mark;
    mark.Fingerprint = Field(path, line, "fingerprint");
    const std::string runs = Field(path, line, "runs");
    const auto [ptr, error] =
        std::from_chars(runs.data(), runs.data() + runs.size(), mark.TotalRuns);
    // The whole word must be digits: "12x" stops at the x and is refused.
    if (runs.empty() || ptr != runs.data() + runs.size() || error != std::errc()) {
        NotAPart(path, "runs=" + runs + " is not a number");
    }
    // This bounds the size limit in Read and the tables in Combine, both of which are sized from
    // the number in the file.
    if (mark.TotalRuns > static_cast<std::size_t>(OptionValues::MAX_RUNS)) {
        NotAPart(path, "runs=" + runs + " is more than a sweep has");
    }
    return mark;
}

} // namespace

// Reads a file whole but gives up once it outgrows what its own first line allows. The rest of the
// format is left to Parse.
PartMerger::PartText PartMerger::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw CliError("--merge: cannot read '" + path + "': " + std::strerror(errno));
    }
    PartText part{path, {}};
    // The first line, then no more than its runs can fill.
    std::size_t longest = LONGEST_LINE;
    bool marked = false;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        part.Text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // The first line may arrive over several chunks, so the limit stays at one line until its
        // newline is seen.
        if (!marked && part.Text.find('\n') != std::string::npos) {
            std::string_view rest = part.Text;
            // The two extra lines are the first line and the header: runs=10 allows 12 lines of
            // the longest length.
            longest = (ReadMark(path, NextLine(rest)).TotalRuns + 2) * LONGEST_LINE;
            marked = true;
        }
        if (part.Text.size() > longest) {
            NotAPart(path, marked ? "it is longer than its runs allow" : LONG_LINE);
        }
    }
    if (in.bad()) {
        throw CliError("--merge: cannot read '" + path + "': " + std::strerror(errno));
    }
    return part;
}

// The returned part points into the given text and copies only the fingerprint, so the text must
// stay alive and in place as long as the part is used.
PartMerger::Part PartMerger::Parse(const PartText& text)
{
    const std::string& path = text.Path;
    Part part;
    part.Source = &text;
    std::string_view rest = text.Text;
    const Mark mark = ReadMark(path, NextLine(rest));
    part.Fingerprint = mark.Fingerprint;
    part.TotalRuns = mark.TotalRuns;
    part.Header = NextLine(rest);
    // A missing header is an empty view, which fails the prefix test before back() could be called
    // on it.
    if (part.Header.rfind("run,", 0) != 0 || part.Header.back() != '\n') {
        NotAPart(path, "its second line is not a header starting with run");
    }
    if (part.Header.size() > LONGEST_LINE) {
        NotAPart(path, LONG_LINE);
    }
    // A part without rows is accepted, but a row cut off before its newline is not.
    if (!rest.empty() && rest.back() != '\n') {
        NotAPart(path, "its last line is incomplete");
    }
    part.Rows = rest;
    return part;
}

// Compares the parts with the fingerprint that the options give, reading only the start of each
// file. A file that cannot be read or lacks the mark is passed over, since Read and Parse report
// those with their own messages.
void PartMerger::CheckFingerprints(const std::vector<std::string>& paths,
                                   const std::string& fingerprint, std::string_view whole)
{
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::string head(LONGEST_LINE, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Shrinks the buffer to what was read; a file that did not open leaves it empty.
        head.resize(static_cast<std::size_t>(in.gcount()));
        const std::string line = head.substr(0, head.find('\n'));
        const std::string key = " fingerprint=";
        const std::size_t at = line.find(key);
        if (line.rfind(PartSummary::MARK, 0) != 0 || at == std::string::npos) {
            continue;
        }
        const std::size_t start = at + key.size();
        const std::string found = line.substr(start, line.find(' ', start) - start);
        if (found != fingerprint) {
            throw CliError("--merge: '" + path + "' is a part of another " + std::string(whole) +
                           " or other runs (fingerprint " + found + ", not " + fingerprint +
                           "); give --merge the options its shards ran with");
        }
    }
}

std::string PartMerger::Merge(const std::vector<std::string>& paths)
{
    std::vector<PartText> texts;
    // The reserve is required: Combine keeps pointers and views into earlier texts while later
    // ones are added, and a reallocation would leave them dangling.
    texts.reserve(paths.size());
    return Combine(paths.size(), [&](std::size_t i) -> const PartText& {
        texts.push_back(Read(paths[i]));
        return texts.back();
    });
}

// The texts are used in place, so the caller's vector must not change during the merge.
std::string PartMerger::Merge(const std::vector<PartText>& texts)
{
    return Combine(texts.size(), [&](std::size_t i) -> const PartText& { return texts[i]; });
}

// Parses every part and checks that all belong together, then files each row under its run number,
// and finally joins the rows. The result is in run order whatever the order of the parts, and has
// no run column.
std::string PartMerger::Combine(std::size_t count,
                                const std::function<const PartText&(std::size_t)>& next)
{
    if (count == 0) {
        throw CliError("--merge needs the part files after it");
    }
    std::vector<Part> parts;
    parts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each part is compared with the first as soon as it is parsed, so a foreign part fails
        // before later files are read.
        parts.push_back(Parse(next(i)));
        const Part& first = parts.front();
        const Part& part = parts.back();
        if (part.Fingerprint != first.Fingerprint || part.TotalRuns != first.TotalRuns ||
            part.Header != first.Header) {
            throw CliError("--merge: '" + part.Source->Path + "' is from another sweep than '" +
                           first.Source->Path + "' (fingerprint " + part.Fingerprint + ", not " +
                           first.Fingerprint + ")");
        }
    }

    const Part& first = parts.front();
    // Commas stand for columns: a header "run,a,b" has two, and so must each row.
    const auto columns = std::count(first.Header.begin(), first.Header.end(), ',');
    constexpr auto NONE = std::numeric_limits<std::size_t>::max();
    std::vector<std::string_view> rows(first.TotalRuns);
    // Holds the index of the part that supplied each run, or NONE while none has.
    std::vector<std::size_t> source(first.TotalRuns, NONE);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::string& path = parts[p].Source->Path;
        std::string_view rest = parts[p].Rows;
        // Counts from 3 because the mark and the header are the file's first two lines.
        for (std::size_t line = 3; !rest.empty(); ++line) {
            const std::string_view row = NextLine(rest);
            if (row.size() > LONGEST_LINE) {
                NotAPart(path, LONG_LINE);
            }
            const char* end = row.data() + row.size();
            std::size_t run = 0;
            const auto [ptr, error] = std::from_chars(row.data(), end, run);
            // The range check on run must come before it indexes the tables below.
            if (error != std::errc() || ptr == end || *ptr != ',' || run >= first.TotalRuns ||
                std::count(row.begin(), row.end(), ',') != columns) {
                throw CliError("--merge: '" + path + "' line " + std::to_string(line) +
                               " is not a row of this sweep");
            }
            // Remembering the part lets the message name both files; they are the same when one
            // part repeats a run.
            if (source[run] != NONE) {
                throw CliError("--merge: run " + std::to_string(run) + " appears twice (in '" +
                               parts[source[run]].Source->Path + "' and '" + path + "')");
            }
            source[run] = p;
            // Keeps the row without its run number: "7,0.5,3" is stored as "0.5,3" at index 7,
            // newline included.
            rows[run] = row.substr(static_cast<std::size_t>(ptr - row.data()) + 1);
        }
    }

    // Past this check every entry of rows has been filled, so the output has no holes.
    const auto missing = std::count(source.begin(), source.end(), NONE);
    if (missing > 0) {
        const auto firstMissing = std::find(source.begin(), source.end(), NONE) - source.begin();
        throw CliError("--merge: " + std::to_string(missing) + " of the sweep's " +
                       std::to_string(first.TotalRuns) + " runs are missing (the first is run " +
                       std::to_string(firstMissing) + "); is a part missing or unfinished?");
    }

    // Drops the four characters of "run,", which Parse has made sure of, to match the rows.
    std::string out(first.Header.substr(4));
    // The total is summed first so that the text is allocated once.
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
