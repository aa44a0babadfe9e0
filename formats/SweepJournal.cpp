// SPDX-License-Identifier: MIT
#include "formats/SweepJournal.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Quoted.h"
#include "files/InputFile.h"
#include "files/LineReader.h"
#include "files/StaleTemporaries.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace pelloria {

namespace {

// CRC-32 (ISO-HDLC, as zlib computes it), bit by bit: a journal's lines are short.
std::uint32_t Crc32(std::string_view bytes)
{
    // Starting from all ones and inverting at the end both belong to this CRC: "123456789" gives
    // cbf43926.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        // Without the cast, a char above 127 could be negative and would spread ones over the
        // upper bits.
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the lowest bit is set and zero when it is not,
            // so the polynomial is mixed in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

constexpr std::size_t CHECK_DIGITS = 8;

std::string CheckOf(std::string_view bytes)
{
    std::array<char, CHECK_DIGITS + 1> hex{};
    const std::uint32_t crc = Crc32(bytes);
    for (std::size_t i = 0; i < CHECK_DIGITS; ++i) {
        // The highest four bits come first: the shift is 28 for i = 0 and 0 for i = 7. Leading
        // zeros are kept, so a check always has eight digits.
        hex[i] = "0123456789abcdef"[(crc >> (4 * (CHECK_DIGITS - 1 - i))) & 0xFU];
    }
    return {hex.data(), CHECK_DIGITS};
}

// The kinds by the prefixes of their columns.
struct JournalKind {
    std::string_view Prefix;
    PopulationStatistics RunStatistics::*Statistics;
};
// The order here is the order of the columns: Header, Line and Entry all loop over this array.
constexpr std::array<JournalKind, 2> KINDS{
    {{SummaryCsv::PBOWLS, &RunStatistics::PBowls}, {SummaryCsv::CBOWLS, &RunStatistics::CBowls}}};

// Each kind's columns after its prefix, in the journal's order.
constexpr std::array<std::string_view, 6> KIND_COLUMNS{
    SummaryCsv::FINAL, SummaryCsv::MIN,       SummaryCsv::MAX,
    SweepJournal::SUM, SweepJournal::SAMPLES, SummaryCsv::EXTINCT_STEP};

// Writes the cells that KIND_COLUMNS names, each after its comma. TakeKind reads them by position,
// so the three must change together. The sum and the samples are written rather than the mean, so
// a resumed sweep gets it unrounded.
void AppendKind(std::string& out, const PopulationStatistics& kind)
{
    for (const std::int64_t value : {std::int64_t{kind.Final}, std::int64_t{kind.Min},
                                     std::int64_t{kind.Max}, kind.Sum, kind.Samples}) {
        out.append(",").append(std::to_string(value));
    }
    out += ',';
    if (kind.FirstExtinctStep) {
        out += std::to_string(*kind.FirstExtinctStep);
    }
}

template <typename Number> bool TakeNumber(std::string_view cell, Number& value)
{
    const char* end = cell.data() + cell.size();
    // from_chars stops at the first character that is no digit and would take "12x" as 12;
    // comparing ptr with the end refuses that.
    const auto [ptr, error] = std::from_chars(cell.data(), end, value);
    // No sign: from_chars reads a minus sign, and none of the numbers is negative.
    return !cell.empty() && cell.front() != '-' && ptr == end && error == std::errc();
}

// `unmeasured`: whether a run may have measured no step (--metrics-from).
bool TakeKind(const std::string_view* cells, PopulationStatistics& kind, bool unmeasured)
{
    // `cells` must point at six cells in a row, in the order of KIND_COLUMNS.
    if (!TakeNumber(cells[0], kind.Final) || !TakeNumber(cells[1], kind.Min) ||
        !TakeNumber(cells[2], kind.Max) || !TakeNumber(cells[3], kind.Sum) ||
        !TakeNumber(cells[4], kind.Samples) || (kind.Samples == 0 && !unmeasured)) {
        return false;
    }
    // An empty cell is how AppendKind writes a kind that never died out, so the step stays unset.
    if (cells[5].empty()) {
        return true;
    }
    std::int64_t step = 0;
    if (!TakeNumber(cells[5], step)) {
        return false;
    }
    kind.FirstExtinctStep = step;
    return true;
}

// The value after " key=" in the first line, or none.
std::optional<std::string_view> Field(std::string_view line, std::string_view key)
{
    // The space in front keeps a key from being found at the end of a longer one.
    const std::string wanted = " " + std::string(key) + "=";
    const std::size_t at = line.find(wanted);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = at + wanted.size();
    // If neither a space nor a newline follows, the length comes out larger than what is left, and
    // substr stops at the line's end.
    return line.substr(start, line.find_first_of(" \n", start) - start);
}

std::string ShardText(std::int64_t index, std::int64_t count)
{
    return std::to_string(index) + "/" + std::to_string(count);
}

} // namespace

// Journals one shard of a plan's runs. Live and Whole are built from the member Path, since the
// parameter has been moved from by then; this needs Path to be declared before them.
SweepJournal::SweepJournal(std::string path, const SweepPlan& plan, std::string fingerprint,
                           std::int64_t shardIndex, std::int64_t shardCount, std::string version)
    : Path(std::move(path)), RunCount(plan.Runs().size()), Unmeasured(plan.Base().MetricsFrom > 0),
      Fingerprint(std::move(fingerprint)), ShardIndex(shardIndex), ShardCount(shardCount),
      Version(std::move(version)), Extra(ExtraOf(plan.Base())), Live("--journal", Path),
      Whole("--journal", Path)
{
}

// Takes the number of runs in place of a plan. As shard 0 of 1 it accepts every run number below
// that, because any number modulo 1 is 0.
SweepJournal::SweepJournal(std::string path, const RunConfig& base, std::size_t runs,
                           std::string fingerprint, std::string version)
    : Path(std::move(path)), RunCount(runs), Unmeasured(base.MetricsFrom > 0),
      Fingerprint(std::move(fingerprint)), ShardIndex(0), ShardCount(1),
      Version(std::move(version)), Extra(ExtraOf(base)), Live("--journal", Path),
      Whole("--journal", Path)
{
}

// Gives both header lines: the mark with its key=value fields, which CheckMark looks up, and the
// column names, which Take compares as a whole. A value must hold no space or newline, because
// Field ends it there. Any change to the columns makes journals written before it unreadable.
std::string SweepJournal::Header() const
{
    std::string out(MARK);
    const auto field = [&out](std::string_view key, const std::string& value) {
        out.append(" ").append(key).append("=").append(value);
    };
    field(FINGERPRINT, Fingerprint);
    field(SHARD, ShardText(ShardIndex, ShardCount));
    field(RUNS, std::to_string(RunCount));
    field(VERSION, Version);
    out.append("\n").append(RUN);
    for (const JournalKind& kind : KINDS) {
        for (const std::string_view column : KIND_COLUMNS) {
            out.append(",").append(kind.Prefix).append("_").append(column);
        }
    }
    for (const RunMetric metric : Extra) {
        out.append(",").append(SummaryMetrics::Of(metric).Name);
    }
    return out.append(",").append(CHECK).append("\n");
}

std::string SweepJournal::Line(std::size_t run, const RunStatistics& statistics,
                               std::span<const RunMetric> extra)
{
    std::string out = std::to_string(run);
    for (const JournalKind& kind : KINDS) {
        AppendKind(out, statistics.*kind.Statistics);
    }
    for (const RunMetric metric : extra) {
        out.append(",").append(SummaryMetrics::Cell(metric, statistics));
    }
    // The check covers everything before its own comma, the run's number included, so Entry can
    // recompute it and notice a line that was altered or cut.
    const std::string check = CheckOf(out);
    return out.append(",").append(check).append("\n");
}

// Picks the chosen metrics that the kinds' fixed columns cannot give. Coexist gets no column,
// since Entry works it out from the two final counts.
std::vector<RunMetric> SweepJournal::ExtraOf(const RunConfig& config)
{
    std::vector<RunMetric> extra;
    for (const RunMetric metric : SummaryMetrics::Chosen(config)) {
        if (metric.OfCycles() || metric.Quantity == MetricQuantity::Steps ||
            metric.Quantity == MetricQuantity::CoexistSteps) {
            extra.push_back(metric);
        }
    }
    return extra;
}

void SweepJournal::CheckMark(std::string_view line) const
{
    const std::string resume = "; give another file, or leave out --resume to start it again";
    const std::optional<std::string_view> fingerprint = Field(line, FINGERPRINT);
    const std::optional<std::string_view> shard = Field(line, SHARD);
    const std::optional<std::string_view> version = Field(line, VERSION);
    // The space after the mark refuses a longer word that merely begins with it. The three fields
    // are known to be there once this test is passed, so they can be dereferenced below.
    if (line.rfind(std::string(MARK) + " ", 0) != 0 || !fingerprint || !shard || !version) {
        throw CliError("--journal: '" + Path + "' is not a sweep journal" + resume);
    }
    // Version and shard are compared only once the fingerprint agrees, so their messages are about
    // a journal of this same sweep.
    if (*fingerprint != Fingerprint) {
        throw CliError("--journal: '" + Path + "' is the journal of another sweep (fingerprint " +
                       Shortened(*fingerprint) + " there, " + Fingerprint + " here)" + resume);
    }
    if (*version != Version) {
        throw CliError("--resume: '" + Path + "' was written by " PELLORIA_SIM_PROGRAM " " +
                       Shortened(*version) + ", not " + Version +
                       "; run the sweep again without --resume");
    }
    const std::string ours = ShardText(ShardIndex, ShardCount);
    if (*shard != ours) {
        throw CliError("--journal: '" + Path + "' is the journal of shard " + Shortened(*shard) +
                       ", not " + ours + resume);
    }
}

// Reads back what Line wrote. A line that fails any test gives none instead of an error; Take
// passes over it, and its run counts as not recorded.
std::optional<std::pair<std::size_t, RunStatistics>>
SweepJournal::Entry(std::string_view line) const
{
    // Line ends each entry with a newline, so one without it was not written to its end.
    if (line.empty() || line.back() != '\n') {
        return std::nullopt;
    }
    line.remove_suffix(1);
    const std::size_t lastComma = line.rfind(',');
    // The check is compared before any cell is read, so a damaged line is dropped even if its
    // numbers would still parse.
    if (lastComma == std::string_view::npos ||
        line.substr(lastComma + 1) != CheckOf(line.substr(0, lastComma))) {
        return std::nullopt;
    }
    // That is 1 + 2 * 6 = 13 cells, and one more for each extra metric; the check is not among
    // them.
    const std::size_t count = 1 + KINDS.size() * KIND_COLUMNS.size() + Extra.size();
    std::vector<std::string_view> cells(count);
    std::string_view rest = line.substr(0, lastComma);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t comma = rest.find(',');
        // The comma must be missing after the last cell and nowhere else: where 13 cells are due,
        // both 12 and 14 are refused.
        if ((comma == std::string_view::npos) != (i + 1 == count)) {
            return std::nullopt;
        }
        cells[i] = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    std::size_t run = 0;
    // Runs are dealt out to the shards by remainder: shard 1 of 3 has the runs 1, 4, 7 and so on.
    // ShardCount must not be zero.
    if (!TakeNumber(cells[0], run) || run >= RunCount ||
        static_cast<std::int64_t>(run % static_cast<std::size_t>(ShardCount)) != ShardIndex) {
        return std::nullopt;
    }
    RunStatistics statistics;
    for (std::size_t k = 0; k < KINDS.size(); ++k) {
        // PBOWLs' cells start at 1 and CBOWLs' at 1 + 6 = 7; the extra metrics follow from 13.
        if (!TakeKind(&cells[1 + k * KIND_COLUMNS.size()], statistics.*KINDS[k].Statistics,
                      Unmeasured)) {
            return std::nullopt;
        }
    }
    for (std::size_t e = 0; e < Extra.size(); ++e) {
        if (!SummaryMetrics::Read(Extra[e], cells[1 + KINDS.size() * KIND_COLUMNS.size() + e],
                                  statistics)) {
            return std::nullopt;
        }
    }
    // Both kinds coexist at the last step when both are left then.
    statistics.Coexist = statistics.PBowls.Final > 0 && statistics.CBowls.Final > 0;
    return std::pair{run, statistics};
}

std::map<std::size_t, RunStatistics> SweepJournal::Take(LineReader& lines) const
{
    std::string_view line;
    if (lines.Next(line) != LineReader::Result::Line) {
        // This call throws, since an empty line has no mark, so the code below runs only with a
        // line that was read.
        CheckMark("");
    }
    CheckMark(line);
    const std::string header = Header();
    // What follows the first newline is the line of columns with its own newline, which the lines
    // read here keep as well.
    const std::string_view columns = std::string_view(header).substr(header.find('\n') + 1);
    if (lines.Next(line) != LineReader::Result::Line || line != columns) {
        throw CliError("--journal: '" + Path +
                       "' is not a sweep journal; its second line is not the journal's columns");
    }
    std::map<std::size_t, RunStatistics> runs;
    while (lines.Next(line) == LineReader::Result::Line) {
        if (auto entry = Entry(line)) {
            // insert leaves an entry that is already there, so the first line of a run wins over a
            // later one with the same number.
            runs.insert(std::move(*entry));
        }
    }
    return runs;
}

std::map<std::size_t, RunStatistics> SweepJournal::Parse(std::string_view text) const
{
    LineReader lines = LineReader::Of(text, LONGEST_LINE);
    return Take(lines);
}

std::map<std::size_t, RunStatistics> SweepJournal::Read() const
{
    const std::filesystem::path path(Path);
    // A bare file name has an empty parent path, which stands for the current directory.
    RemoveStaleTemporaries(path.parent_path().empty() ? "." : path.parent_path().string(),
                           {path.filename().string()});
    InputFile file(Path);
    if (file.Status() == InputFile::State::Missing) {
        // A journal that does not exist yet is no error; it just has no runs to keep.
        return {};
    }
    if (file.Status() != InputFile::State::Open) {
        throw CliError("--journal: cannot read '" + Path + "': " + file.Problem());
    }
    LineReader lines([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                     LONGEST_LINE);
    // The file is read while Take asks for lines, so a failed read can surface in the middle of
    // it.
    try {
        return Take(lines);
    } catch (const std::system_error& error) {
        throw CliError("--journal: cannot read '" + Path + "': " + error.code().message());
    }
}

// Writes the journal anew from its header and the kept runs, in order of their numbers, so lines
// that Entry refused are gone. It comes before Record and Final, as it starts Live and opens
// Whole.
void SweepJournal::Start(const std::map<std::size_t, RunStatistics>& kept)
{
    std::string text = Header();
    for (const auto& [run, statistics] : kept) {
        text += Line(run, statistics, Extra);
    }
    Live.Start(text);
    Whole.Open();
}

// The line is complete, with check and newline, before the single Append.
void SweepJournal::Record(std::size_t run, const RunStatistics& statistics)
{
    Live.Append(Line(run, statistics, Extra));
}

// Writes the whole journal once more, in the order of `runs`, whatever order Record was called in.
// results[i] belongs to run number runs[i], so it needs at least as many entries. The returned
// target is a member and lives only as long as the journal.
OutputTarget& SweepJournal::Final(const std::vector<std::size_t>& runs,
                                  const std::vector<RunStatistics>& results)
{
    Whole.Write(Header());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Whole.Write(Line(runs[i], results[i], Extra));
    }
    return Whole;
}

} // namespace pelloria
