// SPDX-License-Identifier: MIT
#include "cli/CompoundValues.h"

#include "base/CliError.h"
#include "base/Joined.h"
#include "design/DesignRules.h"
#include "formats/SummaryMetrics.h"
#include "model/SettingTable.h"
#include "options/ArgumentSpelling.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "options/SettingsGivenOnce.h"
#include "options/ShareValue.h"

#include <algorithm>
#include <charconv>

namespace pelloria {

namespace {

// Turns option values that have an inner syntax of their own into fields of the parsed command
// line. Read finds the option's name in a table of member functions and runs the matching reader
// on Target. The readers check their text before storing the result, and a CliError thrown on the
// way leaves the target field as it was. Sweeps and varied settings are appended across repeated
// options, while the other readers overwrite. Split serves the sweep, shard and plot size readers
// and keeps empty parts, so "30,,40" gives three parts and the empty one is left to the number
// reader.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, so the count runs far past the text and substr cuts it at
        // the end. Empty text therefore gives one empty part, not none.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The design's rules name the arguments as this command line does.
const ArgumentSpelling CommandLine;

} // namespace

// A name without an entry in the table leaves the target unchanged and raises no error, so a new
// compound option needs its row here.
void CompoundValues::Read(const OptionSpec& spec, const std::string& value, CliOptions& target)
{
    using Reader = void (CompoundValues::*)(const std::string&);
    static const std::pair<std::string_view, Reader> Readers[] = {
        {"--sweep", &CompoundValues::ParseSweep},
        {"--design", &CompoundValues::ParseDesign},
        {"--vary", &CompoundValues::ParseVary},
        {"--shard", &CompoundValues::ParseShard},
        {"--plot-size", &CompoundValues::ParsePlotSize},
        {"--metrics", &CompoundValues::ParseMetrics},
        {"--find", &CompoundValues::ParseFind},
        {"--peel-alpha", &CompoundValues::ParsePeelAlpha},
        {"--min-mass", &CompoundValues::ParseMinMass},
        {"--target", &CompoundValues::ParseTargets},
        {"--min-acceptance", &CompoundValues::ParseMinAcceptance},
        {"--accept", &CompoundValues::ParseAccept},
    };
    CompoundValues values(target);
    for (const auto& [readerName, reader] : Readers) {
        if (spec.Name == readerName) {
            (values.*reader)(value);
        }
    }
}

// Accepts a range or a list: pbowl-limit=30:45:5 and pbowl-limit=30,35,40,45 give the same axis
// when the setting accepts those values.
void CompoundValues::ParseSweep(const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        throw CliError("--sweep: '" + text + "' is not NAME=FROM:TO:STEP or NAME=V1,V2,...");
    }
    const SettingSpec& spec = OptionValues::SettingByName("--sweep", text.substr(0, equals));
    const std::string where = "--sweep " + std::string(spec.Name);
    // Looks at the axes stored by earlier --sweep options, so one setting cannot form two axes.
    SettingsGivenOnce::Refuse(spec, Target.Sweeps,
                              [&] { return where + ": given more than once"; });
    const std::string values = text.substr(equals + 1);
    SweepAxis axis{&spec, {}};
    // A single colon anywhere selects the range form, so "30:45" is refused for having two parts
    // and is not tried as a list.
    if (values.find(':') != std::string::npos) {
        const std::vector<std::string> parts = Split(values, ':');
        if (parts.size() != 3) {
            throw CliError(where + ": '" + values + "' is not FROM:TO:STEP");
        }
        const std::int32_t from = OptionValues::SettingNumber(spec, "--sweep", parts[0]);
        const std::int32_t to = OptionValues::SettingNumber(spec, "--sweep", parts[1]);
        // A step of at least 1 guarantees that the loop below ends.
        const std::int64_t step = OptionValues::Number(where + " STEP", parts[2], 1, spec.Max);
        if (from > to) {
            throw CliError(where + ": FROM " + parts[0] + " is greater than TO " + parts[1]);
        }
        // TO is included only when a step lands on it: 30:44:5 gives 30, 35 and 40. Counting in 64
        // bits keeps the last addition from overflowing when TO is near the 32-bit limit.
        for (std::int64_t v = from; v <= to; v += step) {
            // Acceptable ends do not make the values between them acceptable: for a setting in
            // multiples of 5, 10:20:4 is refused at 14.
            if (!spec.Accepts(v)) {
                throw CliError(where + ": '" + values + "' gives " + std::to_string(v) +
                               ", which is not a multiple of " + std::to_string(spec.Multiple) +
                               "; it accepts " + spec.Describe());
            }
            axis.Values.push_back(static_cast<std::int32_t>(v));
        }
    } else {
        for (const std::string& part : Split(values, ',')) {
            const std::int32_t value = OptionValues::SettingNumber(spec, "--sweep", part);
            // Compares the parsed numbers, not their spelling, and keeps the order in which the
            // values were given.
            if (std::find(axis.Values.begin(), axis.Values.end(), value) != axis.Values.end()) {
                throw CliError(where + ": '" + values + "' gives " + std::to_string(value) +
                               " more than once; each value runs once");
            }
            axis.Values.push_back(value);
        }
    }
    Target.Sweeps.push_back(std::move(axis));
}

// Method words are tried first, so only text that matches none of them can be a file name.
void CompoundValues::ParseDesign(const std::string& text)
{
    for (const DesignMethodWord& known : DESIGN_METHODS) {
        if (text == known.Word) {
            Target.Design = known.Method;
            return;
        }
    }
    // The length test refuses a bare ".csv" and also keeps size() - 4 from wrapping below zero on
    // shorter text. The ending is matched in lower case only.
    if (text.size() < 5 || text.compare(text.size() - 4, 4, ".csv") != 0) {
        throw CliError("--design: '" + text + "' is not " + DesignMethodList("") +
                       " or a FILE.csv");
    }
    Target.Design = DesignMethod::File;
    Target.DesignFile = text;
}

void CompoundValues::ParseVary(const std::string& text)
{
    const std::size_t equals = text.find('=');
    // The search starts at the equals sign, so a colon inside the name does not count as the
    // separator.
    const std::size_t colon = text.find(':', equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || colon == std::string::npos) {
        throw CliError("--vary: '" + text + "' is not NAME=LO:HI");
    }
    const SettingSpec& spec = OptionValues::SettingByName("--vary", text.substr(0, equals));
    const std::string where = "--vary " + std::string(spec.Name);
    SettingsGivenOnce::Refuse(spec, Target.Vary, [&] { return where + ": given more than once"; });
    // In "cbowl-gain=10:30" the equals sign is at 10 and the colon at 13, so two characters, "10",
    // are LO. All text after that first colon is HI, including a second colon.
    const std::int64_t lo = OptionValues::Number(
        where + " LO", text.substr(equals + 1, colon - equals - 1), spec.Min, spec.Max);
    const std::int64_t hi =
        OptionValues::Number(where + " HI", text.substr(colon + 1), spec.Min, spec.Max);
    Target.Vary.push_back(DesignRules::Varied(
        spec, lo, hi, where, Joined({"'", std::string_view(text).substr(equals + 1), "'"}),
        CommandLine));
}

void CompoundValues::ParseShard(const std::string& text)
{
    if (text == "auto") {
        // The index and count are placeholders here; FromSlurm marks that the real ones come from
        // the job array.
        Target.Shard = ShardOption{true, 0, 1};
        return;
    }
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() != 2) {
        throw CliError("--shard: '" + text + "' is not K/N or auto");
    }
    // N is read first because it sets the upper bound of K. Shards count from zero: with N = 4, K
    // may be 0 to 3, and 4/4 is refused.
    const std::int64_t count =
        OptionValues::Number("--shard N", parts[1], 1, OptionValues::MAX_RUNS);
    Target.Shard =
        ShardOption{false, OptionValues::Number("--shard K", parts[0], 0, count - 1), count};
}

void CompoundValues::ParsePlotSize(const std::string& text)
{
    // The limits come from the option's table entry, so the check and the message agree. The entry
    // must exist, as the pointer is dereferenced untested.
    const OptionSpec& spec = *OptionTable::Find("--plot-size", PROGRAM_SIM);
    const std::string accepts = "; it accepts WIDTHxHEIGHT, each from " + std::to_string(spec.Min) +
                                " to " + std::to_string(spec.Max) + " pixels";
    const std::vector<std::string> sides = Split(text, 'x');
    std::int64_t width = 0;
    std::int64_t height = 0;
    const auto side = [](const std::string& part, std::int64_t& out) {
        const char* end = part.data() + part.size();
        const auto [ptr, error] = std::from_chars(part.data(), end, out);
        // from_chars stops quietly at the first character it cannot use, so the end pointer must
        // be compared to refuse "600a". A minus sign does parse, and such a length falls to the
        // range check below.
        return !part.empty() && ptr == end && error == std::errc();
    };
    if (sides.size() != 2 || !side(sides[0], width) || !side(sides[1], height)) {
        throw CliError("--plot-size: '" + text + "' is not a size" + accepts);
    }
    // The range is checked while the lengths are still 64-bit, before they are narrowed to 32
    // bits.
    for (const std::int64_t length : {width, height}) {
        if (length < spec.Min || length > spec.Max) {
            throw CliError("--plot-size: '" + text + "' is out of range" + accepts);
        }
    }
    Target.ChartSize = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

void CompoundValues::ParseMetrics(const std::string& text)
{
    Target.Metrics = SummaryMetrics::Parse(text, "--metrics");
}

void CompoundValues::ParseFind(const std::string& text)
{
    Target.Find = FindOutcome::Parse(text, "--find");
}

void CompoundValues::ParsePeelAlpha(const std::string& text)
{
    Target.PeelAlpha = ShareValue::Read(text, "--peel-alpha");
}

void CompoundValues::ParseMinMass(const std::string& text)
{
    Target.MinMass = ShareValue::Read(text, "--min-mass");
}

void CompoundValues::ParseTargets(const std::string& text)
{
    // Only the bare word is caught here; other text goes to the same parser as --metrics.
    if (text == SummaryMetrics::ALL) {
        throw CliError("--target: name the metrics compared; 'all' would compare some that a "
                       "run's settings do not decide");
    }
    Target.Targets = SummaryMetrics::Parse(text, "--target");
}

void CompoundValues::ParseMinAcceptance(const std::string& text)
{
    Target.MinAcceptance = ShareValue::ReadUpToOne(text, "--min-acceptance");
}

void CompoundValues::ParseAccept(const std::string& text)
{
    // Having a value here is what makes Calibrate::Run choose rejection over new runs.
    Target.Accept = ShareValue::ReadUpToOne(text, "--accept");
}

} // namespace pelloria
