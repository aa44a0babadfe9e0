// SPDX-License-Identifier: MIT
#include "formats/SweepManifest.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Quoted.h"
#include "files/InputFile.h"
#include "files/OutputFile.h"
#include "formats/SummaryMetrics.h"
#include "options/OptionTable.h"
#include "json/JsonText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pelloria {

// The manifest's objects keep their members sorted by name (Json), and its numbers
// are all whole: the bytes, and so the fingerprints, that earlier builds wrote.
namespace {

// The manifest's members, which Text writes and Matches reads.
constexpr const char* PROGRAM = "program";
constexpr const char* VERSION = "version";
constexpr const char* FINGERPRINT = "fingerprint";
constexpr const char* DEFINITION = "definition";
constexpr const char* STOP_WHEN = "stop_when";
constexpr const char* METRICS_FROM = "metrics_from";
constexpr const char* METRICS = "metrics";
constexpr const char* SEARCH = "search";

// An absent frame becomes JSON null rather than a missing member, so "frame" is in every
// definition and takes part in the hash and in the comparison of Matches.
Json FrameName(const std::optional<std::int32_t>& frame)
{
    if (!frame) {
        return nullptr;
    }
    return OptionTable::FrameWord(*frame);
}

// FNV-1a, 64 bits: stable across machines and versions, which std::hash is not.
std::string Hash(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        // The cast keeps bytes from 0x80 up as 128 to 255. Where char is signed, 0xE9 would
        // otherwise widen to 0xFFFFFFFFFFFFFFE9 and flip the upper 56 bits too, giving another
        // hash on such machines. The product wraps modulo 2^64, which unsigned arithmetic defines.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits and the terminating null. Leading zeros are kept, so every hash has the
    // same width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// What makes a design's rows: a built-in design's spec, or a file design's values.
Json DesignDefinition(const Design& design)
{
    const DesignSpec& spec = design.Spec;
    Json vary = Json::array();
    for (const VariedSetting& varied : spec.Vary) {
        vary.push_back({{"setting", varied.Name}, {"lo", varied.Lo}, {"hi", varied.Hi}});
    }
    Json definition{{"method", MethodName(spec.Method)}, {"vary", vary}};
    // A file design is defined by its values alone: returning here keeps samples, levels, seed and
    // second_order out of its definition, so they can't change its fingerprint.
    if (spec.Method == DesignMethod::File) {
        definition["rows"] = design.Values;
        return definition;
    }
    definition["samples"] = spec.Samples;
    definition["levels"] = spec.Levels;
    // As text: a seed may exceed what a reader's double holds exactly.
    definition["seed"] = std::to_string(spec.Seed);
    definition["second_order"] = spec.SecondOrder;
    return definition;
}

// DesignDefinition and the constructor spell "rows" and "design" as literals; those must stay
// equal to these names, or HashRows finds nothing to replace.
constexpr const char* DESIGN = "design";
constexpr const char* ROWS = "rows";
constexpr const char* ROW_COUNT = "row_count";
constexpr const char* ROWS_HASH = "rows_hash";

// A design's rows as their number and hash, so that a manifest that holds them
// and one that holds only those compare alike.
void HashRows(Json& definition)
{
    // Does nothing to a definition without a design, or to one whose rows are already replaced.
    // Matches relies on this, as it calls this on definitions that may hold either form.
    const auto design = definition.find(DESIGN);
    if (design == definition.end() || !design->is_object()) {
        return;
    }
    const auto rows = design->find(ROWS);
    if (rows == design->end() || !rows->is_array()) {
        return;
    }
    // The count and the hash are taken before the erase, because `rows` points into the member
    // that the erase destroys.
    const std::size_t count = rows->size();
    const std::string hash = Hash(JsonText::Write(*rows, JsonLayout::Compact));
    design->erase(ROWS);
    (*design)[ROW_COUNT] = count;
    (*design)[ROWS_HASH] = hash;
}

} // namespace

// Builds one JSON definition and keeps it in two forms. Definition and its hash are taken first,
// with all rows written out; only then may the rows be reduced for Stored. Hashing after that step
// would change the fingerprint of every large file design.
SweepManifest::SweepManifest(const SweepPlan& plan, std::string version, std::int64_t historyEvery,
                             const std::map<std::string, std::string>& search)
    : Version(std::move(version)), HistoryEvery(historyEvery)
{
    const RunConfig& base = plan.Base();
    Json settings = Json::object();
    for (const SettingValue& setting : base.Settings) {
        settings[std::string(setting.Setting->Name)] = setting.Value;
    }
    Json sweeps = Json::array();
    // With a design the plan's axes are left out and "sweeps" stays an empty array; the "design"
    // member describes the varied settings instead.
    for (const SweepAxis& axis :
         plan.DesignOf() != nullptr ? std::vector<SweepAxis>{} : plan.Axes()) {
        sweeps.push_back({{"setting", axis.Setting->Name}, {"values", axis.Values}});
    }
    Json definition{{"settings", settings},           {"sweeps", sweeps},
                    {"runs", plan.Replicates()},      {"steps", base.Steps},
                    {"clock_start", base.ClockStart}, {"frame", FrameName(base.FrameSize)}};
    if (plan.DesignOf() != nullptr) {
        definition["design"] = DesignDefinition(*plan.DesignOf());
    }
    // Only when given, so that the manifest and fingerprint of a sweep without
    // it stay as they were.
    if (base.Seeding) {
        definition["seeding"] = OptionTable::SeedingWord(*base.Seeding);
    }
    // What the runs measure, only when it is not what every sweep measured before
    // these members were known: those folders keep their fingerprints.
    if (base.StopWhen) {
        definition[STOP_WHEN] = OptionTable::ChoiceWord(
            OptionTable::Of(&GivenOptions::StopWhen, PROGRAM_SIM), *base.StopWhen);
    }
    if (base.MetricsFrom != 0) {
        definition[METRICS_FROM] = base.MetricsFrom;
    }
    // The same configuration with no metrics named gives the standard choice to compare with.
    // Naming metrics that resolve to that same list therefore adds no member and leaves the
    // fingerprint as it is.
    RunConfig standard = base;
    standard.Metrics.clear();
    const std::vector<RunMetric> chosen = SummaryMetrics::Chosen(base);
    if (chosen != SummaryMetrics::Chosen(standard)) {
        Json names = Json::array();
        for (const RunMetric metric : chosen) {
            names.push_back(SummaryMetrics::Of(metric).Name);
        }
        definition[METRICS] = names;
    }
    if (!search.empty()) {
        definition[SEARCH] = search;
    }
    Definition = JsonText::Write(definition, JsonLayout::Compact);
    DefinitionHash = Hash(Definition);
    const Design* design = plan.DesignOf();
    // The emptiness test must come before front(). The size is rows times the length of the first
    // row: 16384 rows of 2 values make 32768 and stay written out, while 16385 rows make 32770 and
    // are hashed.
    if (design != nullptr && !design->Values.empty() &&
        design->Values.size() * design->Values.front().size() > MOST_WRITTEN_VALUES) {
        HashRows(definition);
    }
    Stored = JsonText::Write(definition, JsonLayout::Compact);
}

std::string SweepManifest::Text() const
{
    // Stored is parsed again so that the definition nests as an object; inserted as it is, it
    // would become one quoted string, which Matches refuses.
    Json manifest{{PROGRAM, PELLORIA_SIM_PROGRAM},
                  {VERSION, Version},
                  {FINGERPRINT, DefinitionHash},
                  {DEFINITION, JsonText::Read(Stored)}};
    if (HistoryEvery != 1) {
        manifest[CSV_EVERY] = HistoryEvery;
    }
    return JsonText::Write(manifest, JsonLayout::Indented);
}

// The order is check, remove the old manifest, clear the histories, write the new manifest. If the
// work stops between the removal and the commit, the folder has no manifest, so the next call
// takes it as unclaimed and clears again instead of reusing leftovers.
bool SweepManifest::Claim(const std::string& dir, bool resume,
                          const std::function<void()>& clear) const
{
    const std::string path = (std::filesystem::path(dir) / FILE_NAME).string();
    bool sameSweep = false;
    InputFile file(path);
    if (file.Status() != InputFile::State::Missing) {
        if (file.Status() != InputFile::State::Open) {
            throw CliError("--csv-dir: cannot read '" + path + "': " + file.Problem() +
                           "; use another directory");
        }
        std::string existing;
        try {
            char chunk[65536];
            while (const std::size_t got = file.Read(chunk, sizeof chunk)) {
                existing.append(chunk, got);
                // Tested after each chunk, so at most one chunk beyond LARGEST is held in memory,
                // however large the file is.
                if (existing.size() > LARGEST) {
                    throw CliError("--csv-dir: '" + path +
                                   "' is larger than a sweep manifest; use another directory");
                }
            }
        } catch (const std::system_error& error) {
            throw CliError("--csv-dir: cannot read '" + path + "': " + error.code().message());
        }
        sameSweep = Matches(existing, dir, path, resume);
    }
    if (!sameSweep) {
        std::error_code failed;
        // Removing a path that doesn't exist is no error for std::filesystem::remove, so a folder
        // without a manifest takes this same way.
        std::filesystem::remove(path, failed);
        if (failed) {
            throw CliError("--csv-dir: cannot replace '" + path + "': " + failed.message());
        }
        if (clear) {
            clear();
        }
        OutputFile manifest("--csv-dir", path);
        manifest.Open();
        manifest.Write(Text());
        manifest.Commit();
    }
    return sameSweep;
}

// A different definition throws whether resuming or not. With an equal definition, the same
// version and K return true; otherwise resuming throws, and a fresh run gets false, on which Claim
// replaces the manifest.
bool SweepManifest::Matches(std::string_view existing, const std::string& dir,
                            const std::string& path, bool resume) const
{
    const Json manifest = JsonText::Read(existing);
    // Anything but an object yields end(), so the next test refuses it together with a missing
    // definition.
    const auto definition = manifest.is_object() ? manifest.find(DEFINITION) : manifest.end();
    if (definition == manifest.end() || !definition->is_object() || definition->empty()) {
        throw CliError("--csv-dir: '" + path + "' is not a sweep manifest; use another directory");
    }
    // Rows written out or hashed, whichever each manifest holds.
    Json ours = JsonText::Read(Stored);
    HashRows(ours);
    Json theirs = *definition;
    HashRows(theirs);
    const auto refuse = [&](const std::string& name, const Json& there, const Json& here) {
        throw CliError("--csv-dir: '" + dir + "' holds another sweep (" + name + " " +
                       Shortened(JsonText::Write(there, JsonLayout::Compact)) + " there, " +
                       Shortened(JsonText::Write(here, JsonLayout::Compact)) +
                       " here); use another directory");
    };
    // This pass finds members that differ or that only ours has; a missing one is shown as null.
    for (const auto& [name, value] : ours.items()) {
        const auto there = theirs.find(name);
        if (there == theirs.end() || *there != value) {
            refuse(name, there == theirs.end() ? Json() : *there, value);
        }
    }
    // A member only theirs has, such as a stop condition, defines other runs too.
    for (const auto& [name, value] : theirs.items()) {
        if (!ours.contains(name)) {
            refuse(name, value, Json());
        }
    }
    const auto written = manifest.find(VERSION);
    const std::string version =
        written != manifest.end() && written->is_string() ? written->get<std::string>() : "";
    const auto every = manifest.find(CSV_EVERY);
    // Text leaves the member out when K is 1, so its absence reads as 1: a folder without it
    // matches a K of 1 and differs from a K of 10.
    const Json theirEvery = every == manifest.end() ? Json(1) : *every;
    if (version == Version && theirEvery == Json(HistoryEvery)) {
        return true;
    }
    if (resume && version == Version) {
        throw CliError("--resume: '" + dir + "' holds the histories of --csv-every " +
                       Shortened(JsonText::Write(theirEvery, JsonLayout::Compact)) + ", not " +
                       std::to_string(HistoryEvery) + "; give --csv-every " +
                       Shortened(JsonText::Write(theirEvery, JsonLayout::Compact)) +
                       ", or run the sweep again without --resume");
    }
    if (resume) {
        // The version comes from the file and is about to be quoted in a message, so one with
        // control characters, such as a newline, is refused first without being shown.
        if (std::any_of(version.begin(), version.end(),
                        [](const unsigned char c) { return c < 0x20 || c == 0x7f; })) {
            throw CliError("--csv-dir: '" + path +
                           "' is not a sweep manifest; use another directory");
        }
        throw CliError("--resume: '" + dir + "' was written by " PELLORIA_SIM_PROGRAM " " +
                       Shortened(version) + ", not " + Version +
                       "; run the sweep again without --resume");
    }
    return false;
}

} // namespace pelloria
