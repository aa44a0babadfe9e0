// SPDX-License-Identifier: MIT
#include "sweep/PartMerger.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Quoted.h"
#include "design/SweepPlan.h"
#include "files/InputFile.h"
#include "files/LineReader.h"
#include "formats/PartSummary.h"
#include "formats/SummaryCsv.h"
#include "options/OptionValues.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace pelloria {

namespace {

// Being noreturn, it can end a branch of a function that returns a value, as in NextLine, without
// a return after it.
[[noreturn]] void NotAPart(const std::string& path, const std::string& why)
{
    throw CliError("--merge: '" + path + "' is not a part of a sharded sweep (" + why +
                   "); parts are the --summary files of runs with --shard");
}

// The part's own first column, "run,", before the summary's.
const std::string& RunColumn()
{
    // The comma belongs to the test: a header that starts with "runs," is refused. Finish cuts the
    // same length off the header.
    static const std::string column = std::string(PartSummary::RUN) + ",";
    return column;
}

const std::string LONG_LINE =
    "a line is longer than " + std::to_string(PartMerger::LONGEST_LINE) + " bytes";

// The value after "key=" among the words of the first line.
std::string Field(const std::string& path, std::string_view line, std::string_view key)
{
    // The leading space makes the key match from the start of a word, so that "runs=" is not found
    // inside a longer key.
    std::string wanted = " ";
    wanted += key;
    wanted += '=';
    const std::size_t at = line.find(wanted);
    if (at == std::string_view::npos) {
        NotAPart(path, "no " + std::string(key) + " in its first line");
    }
    const std::size_t start = at + wanted.size();
    // When neither a space nor a newline follows, `end` is npos and substr stops at the end of the
    // line. The value may be empty, which callers have to judge.
    const std::size_t end = line.find_first_of(" \n", start);
    return std::string(line.substr(start, end - start));
}

// The first line: the sweep's fingerprint, its number of runs and the version
// that ran it (empty in a part of a version that wrote none).
struct Mark {
    std::string Fingerprint;
    std::size_t TotalRuns = 0;
    std::string Version;
};

// Takes the line as NextLine left it. An empty file leaves an empty line, which fails the first
// test here and is reported as not a part.
Mark ReadMark(const std::string& path, std::string_view line)
{
    if (line.rfind(PartSummary::MARK, 0) != 0) {
        NotAPart(path, "its first line is not " + std::string(PartSummary::MARK));
    }
    Mark mark;
    mark.Fingerprint = Field(path, line, PartSummary::FINGERPRINT);
    const std::string runs = Field(path, line, PartSummary::RUNS);
    // from_chars takes digits only, without sign or spaces. Comparing `ptr` with the end refuses
    // "12x", and `error` refuses a number too large for the type.
    const auto [ptr, error] =
        std::from_chars(runs.data(), runs.data() + runs.size(), mark.TotalRuns);
    if (runs.empty() || ptr != runs.data() + runs.size() || error != std::errc()) {
        NotAPart(path, std::string(PartSummary::RUNS) + "=" + runs + " is not a number");
    }
    // Checked before Add makes one flag per run, so that a damaged number cannot ask for a huge
    // allocation.
    if (mark.TotalRuns > static_cast<std::size_t>(OptionValues::MAX_RUNS)) {
        NotAPart(path, std::string(PartSummary::RUNS) + "=" + runs + " is more than a sweep has");
    }
    // Looked for before Field is called, since Field refuses a line without the key. A missing
    // version stays empty here, and Add reports it.
    std::string wanted = " ";
    wanted.append(PartSummary::VERSION).append("=");
    if (line.find(wanted) != std::string_view::npos) {
        mark.Version = Field(path, line, PartSummary::VERSION);
    }
    return mark;
}

// The next line of a part, or nothing at its end.
bool NextLine(const std::string& path, LineReader& lines, std::string_view& line)
{
    switch (lines.Next(line)) {
    case LineReader::Result::Line:
        // Lines come with their newline. One without it was cut off while being written, and its
        // last number could be short without looking wrong.
        if (line.back() != '\n') {
            NotAPart(path, "its last line is incomplete");
        }
        return true;
    case LineReader::Result::TooLong:
        NotAPart(path, LONG_LINE);
    case LineReader::Result::End:
        break;
    }
    // Callers that ignore the return value then see an empty line instead of the one before, and
    // their own checks refuse it.
    line = {};
    return false;
}

// Hands `read` the lines of the part file at `path`, which must be a regular file.
template <typename Read> void ReadPart(const std::string& path, Read read)
{
    // The reader pulls its bytes through a reference to `file`, so both live just for this call,
    // and one part is open at a time.
    InputFile file(path);
    if (file.Status() != InputFile::State::Open) {
        throw CliError("--merge: cannot read '" + path + "': " + file.Problem());
    }
    LineReader lines([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                     PartMerger::LONGEST_LINE);
    // A std::system_error raised while the lines are read becomes a CliError that names the file.
    try {
        read(lines);
    } catch (const std::system_error& error) {
        throw CliError("--merge: cannot read '" + path + "': " + error.code().message());
    }
}

} // namespace

// Lets a caller refuse foreign parts before it goes through their rows. The first part whose
// fingerprint differs ends the check.
void PartMerger::CheckFingerprints(const std::vector<std::string>& paths,
                                   const std::string& fingerprint, std::string_view whole)
{
    // Only the first line of each part is read here; Merge reads and checks the rest.
    for (const std::string& path : paths) {
        ReadPart(path, [&path, &fingerprint, whole](LineReader& lines) {
            std::string_view line;
            NextLine(path, lines, line);
            const Mark mark = ReadMark(path, line);
            if (mark.Fingerprint != fingerprint) {
                throw CliError("--merge: '" + path + "' is a part of another " +
                               std::string(whole) + " or other runs (fingerprint " +
                               mark.Fingerprint + ", not " + fingerprint +
                               "); give --merge the options its shards ran with");
            }
        });
    }
}

// Adds the parts one after another to a single merger, then lets Finish check that they are
// complete. With a null plan the parts are checked only against one another; with a plan, also
// against its number of runs and the leading cells of its rows.
std::string PartMerger::Merge(const std::vector<std::string>& paths, const SweepPlan* plan)
{
    PartMerger merger(plan);
    for (const std::string& path : paths) {
        ReadPart(path, [&merger, &path](LineReader& lines) { merger.Add(path, lines); });
    }
    return merger.Finish();
}

// The same for texts already in memory. They pass through the same Add, so the same rules and
// messages hold.
std::string PartMerger::Merge(const std::vector<PartText>& texts, const SweepPlan* plan)
{
    PartMerger merger(plan);
    for (const PartText& text : texts) {
        LineReader lines = LineReader::Of(text.Text, LONGEST_LINE);
        merger.Add(text.Path, lines);
    }
    return merger.Finish();
}

// Goes from the cheap and general checks to the rows: mark, header, the plan's number of runs,
// agreement with the first part, version. By the time AddRow is called, TotalRuns, Columns and
// Seen are set and valid for this part.
void PartMerger::Add(const std::string& path, LineReader& lines)
{
    std::string_view line;
    NextLine(path, lines, line);
    const Mark mark = ReadMark(path, line);
    NextLine(path, lines, line);
    if (line.rfind(RunColumn(), 0) != 0) {
        NotAPart(path,
                 "its second line is not a header starting with " + std::string(PartSummary::RUN));
    }
    // This equality is also what lets AddRow index the plan's runs with any run number below
    // TotalRuns.
    if (Plan != nullptr && mark.TotalRuns != Plan->Runs().size()) {
        throw CliError("--merge: '" + path + "' is a part of " + std::to_string(mark.TotalRuns) +
                       " runs, not the " + std::to_string(Plan->Runs().size()) +
                       " these options make; give --merge the options its shards ran with");
    }
    // The first part sets what the later ones must equal. Header is a copy of the line, newline
    // included, because `line` is reused for the next one.
    if (Paths.empty()) {
        FirstPath = path;
        Fingerprint = mark.Fingerprint;
        TotalRuns = mark.TotalRuns;
        Header = line;
        // Counts commas, one fewer than the columns: "run,a,b" gives 2, the number AddRow expects
        // in a row.
        Columns = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
        Seen.assign(TotalRuns, false);
    } else if (mark.Fingerprint != Fingerprint || mark.TotalRuns != TotalRuns || line != Header) {
        // What differs, of the fingerprint, the number of runs and the header.
        const auto trimmed = [](std::string_view text) {
            // Drops the newline, which would otherwise end up inside the message.
            return Quoted(text.substr(0, text.size() - 1));
        };
        const std::string differs =
            mark.Fingerprint != Fingerprint
                ? "fingerprint " + Quoted(mark.Fingerprint) + ", not " + Quoted(Fingerprint)
            : mark.TotalRuns != TotalRuns
                ? std::string(PartSummary::RUNS) + "=" + std::to_string(mark.TotalRuns) + ", not " +
                      std::to_string(TotalRuns)
                : "header " + trimmed(line) + ", not " + trimmed(Header);
        throw CliError("--merge: '" + path + "' is from another sweep than '" + FirstPath + "' (" +
                       differs + ")");
    }
    // Recorded before the part's rows are added: FirstRows holds the index in Rows where the part
    // begins, from which AddRow can tell which file a row came from.
    Paths.push_back(path);
    FirstRows.push_back(Rows.size());
    // The version is judged with the line after the header: a file whose first
    // lines cannot belong to a part says so first.
    bool more = NextLine(path, lines, line);
    if (mark.Version != PELLORIA_VERSION) {
        throw CliError("--merge: '" + path + "' was written by " +
                       (mark.Version.empty() ? "an earlier version of " PELLORIA_SIM_PROGRAM
                                             : PELLORIA_SIM_PROGRAM " " + Quoted(mark.Version)) +
                       ", not " PELLORIA_VERSION "; run its shard again with this version");
    }
    for (std::size_t number = 3; more; ++number, more = NextLine(path, lines, line)) {
        AddRow(path, number, line);
    }
}

void PartMerger::AddRow(const std::string& path, std::size_t line, std::string_view row)
{
    // A row of this sweep: the run, then numbers, as many as the header has
    // columns, none longer than a cell can be.
    const char* end = row.data() + row.size();
    std::size_t run = 0;
    const auto [ptr, error] = std::from_chars(row.data(), end, run);
    std::size_t commas = 0;
    std::size_t cell = 0;
    bool numbers = true;
    // Goes over the whole row except its newline, the run number included. A comma starts a new
    // cell; a cell may hold digits, '-' and '.', up to LONGEST_CELL characters, and anything else
    // ends the loop as not a number.
    for (const char c : row.substr(0, row.size() - 1)) {
        if (c == ',') {
            ++commas;
            cell = 0;
        } else if (((c >= '0' && c <= '9') || c == '-' || c == '.') && cell < LONGEST_CELL) {
            ++cell;
        } else {
            numbers = false;
            break;
        }
    }
    // The order matters: `ptr` is compared with `end` before it is read, and the bound on `run`
    // has to hold before Seen and the plan are indexed with it. For the header "run,a,b", the row
    // "3,10,20" passes when the sweep has at least 4 runs.
    if (error != std::errc() || ptr == end || *ptr != ',' || run >= TotalRuns || !numbers ||
        commas != Columns) {
        throw CliError("--merge: '" + path + "' line " + std::to_string(line) +
                       " is not a row of this sweep");
    }
    // Rows are still in order of arrival, so the earlier one is found by a linear search, which is
    // done only on the way to the error.
    if (Seen[run]) {
        const auto earlier = std::find_if(Rows.begin(), Rows.end(),
                                          [run](const Row& kept) { return kept.Run == run; });
        // The last part that begins at or before the row. With parts beginning at 0, 40 and 90,
        // row 55 gives position 2 for 90, less 1, so the second file. Of several parts with the
        // same beginning, the last is taken, which is the one that has rows.
        const auto part = std::upper_bound(FirstRows.begin(), FirstRows.end(),
                                           static_cast<std::size_t>(earlier - Rows.begin())) -
                          FirstRows.begin() - 1;
        throw CliError("--merge: run " + std::to_string(run) + " appears twice (in '" +
                       Paths[static_cast<std::size_t>(part)] + "' and '" + path + "')");
    }
    Seen[run] = true;
    // The row without its run number and first comma but with its newline, as Finish writes it.
    const std::string_view rest = row.substr(static_cast<std::size_t>(ptr - row.data()) + 1);
    if (Plan != nullptr) {
        // The plan knows every cell of a run but its statistics.
        const std::string lead = SummaryCsv::Lead(Plan->Runs()[run]);
        if (rest.rfind(lead, 0) != 0) {
            // The row is cut to the length of the expected cells, so that the message sets like
            // against like; both sides lose their last character.
            const std::string_view given = rest.substr(0, std::min(rest.size(), lead.size()) - 1);
            throw CliError("--merge: '" + path + "' line " + std::to_string(line) + " is run " +
                           std::to_string(run) + " with " + Quoted(given) + ", but that run is " +
                           Quoted(std::string_view(lead).substr(0, lead.size() - 1)) + " (" +
                           (Plan->DesignOf() != nullptr ? "row, " : "") +
                           "settings, replicate, clock start)");
        }
    }
    // The offset is the size of Kept before the text is appended, so this must come before the
    // append. Offsets, unlike pointers, stay valid when Kept grows and moves.
    Rows.push_back(
        {static_cast<std::uint32_t>(run), static_cast<std::uint32_t>(rest.size()), Kept.size()});
    Kept += rest;
}

std::string PartMerger::Finish()
{
    if (Paths.empty()) {
        throw CliError("--merge needs the part files after it");
    }
    // The count alone proves completeness: AddRow lets in only run numbers below TotalRuns and
    // none twice, so as many rows as runs means that each run is there once.
    if (Rows.size() < TotalRuns) {
        // At least one flag is false here, so the search finds a run.
        const auto firstMissing = std::find(Seen.begin(), Seen.end(), false) - Seen.begin();
        throw CliError("--merge: " + std::to_string(TotalRuns - Rows.size()) + " of the sweep's " +
                       std::to_string(TotalRuns) + " runs are missing (the first is run " +
                       std::to_string(firstMissing) + "); is a part missing or unfinished?");
    }
    // Shards may hold their runs in any order and come in any order. No two rows have the same
    // run, so the result does not depend on how the parts were listed.
    std::sort(Rows.begin(), Rows.end(), [](const Row& a, const Row& b) { return a.Run < b.Run; });
    // The mark line and the run column are left out, so the text has the header and rows of a
    // summary without shards. Header and rows bring their own newlines.
    std::string out = Header.substr(RunColumn().size());
    out.reserve(out.size() + Kept.size());
    for (const Row& row : Rows) {
        out.append(Kept, row.Offset, row.Length);
    }
    return out;
}

} // namespace pelloria
