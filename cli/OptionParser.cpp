// SPDX-License-Identifier: MIT
#include "cli/OptionParser.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Joined.h"
#include "design/DesignRules.h"
#include "model/ArenaBounds.h"
#include "model/SettingTable.h"
#include "modules/movie/VideoFormat.h"
#include "options/ArgumentSpelling.h"
#include "options/ExitStatus.h"
#include "options/OptionSynopsis.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"

#include <algorithm>
#include <charconv>

namespace pelloria {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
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

CliOptions OptionParser::Parse(const std::vector<std::string>& args)
{
    OptionParser parser(args);
    parser.Options.Arguments = args;
    parser.ParseAll();
    if (!parser.Options.Help && !parser.Options.Version) {
        parser.CheckCombination();
    }
    return parser.Options;
}

void OptionParser::ParseAll()
{
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        if (arg == "-h") {
            Options.Help = true;
            continue;
        }
        if (Options.Merge && arg.compare(0, 2, "--") != 0) {
            Options.MergeParts.push_back(arg);
            continue;
        }
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            throw CliError("unexpected argument '" + arg + "' (see --help)");
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = OptionTable::Find(name, PROGRAM_SIM);
        if (spec == nullptr) {
            throw CliError("unknown option '" + name + "' (see --help)");
        }
        if (!spec->TakesValue()) {
            if (equals != std::string::npos) {
                throw CliError(name + " takes no value");
            }
            ParseOne(*spec, name, nullptr);
        } else {
            if (equals != std::string::npos) {
                const std::string value = arg.substr(equals + 1);
                ParseOne(*spec, name, &value);
            } else if (i + 1 < Args.size() &&
                       (Args[i + 1] == "-" || Args[i + 1].compare(0, 2, "--") != 0)) {
                ParseOne(*spec, name, &Args[++i]);
            } else {
                throw CliError(name + " needs a value (see --help)");
            }
        }
    }
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_SIM) != 0) {
            OptionValues::ApplyDefault(spec, Options);
            if (!spec.DefaultText.empty() && !Given(spec.Name)) {
                ReadFurther(spec, std::string(spec.DefaultText));
            }
        }
    }
}

void OptionParser::ParseOne(const OptionSpec& spec, const std::string& name,
                            const std::string* value)
{
    Reader.Read(spec, name, value);
    if (value != nullptr) {
        ReadFurther(spec, *value);
    }
}

void OptionParser::ReadFurther(const OptionSpec& spec, const std::string& value)
{
    // The options whose value is more than one field of GivenOptions, or is checked
    // further.
    using Reader = void (OptionParser::*)(const std::string&);
    static const std::pair<std::string_view, Reader> Readers[] = {
        {"--sweep", &OptionParser::ParseSweep},        {"--design", &OptionParser::ParseDesign},
        {"--vary", &OptionParser::ParseVary},          {"--shard", &OptionParser::ParseShard},
        {"--plot-size", &OptionParser::ParsePlotSize}, {"--video", &OptionParser::CheckVideo},
    };
    for (const auto& [readerName, reader] : Readers) {
        if (spec.Name == readerName) {
            (this->*reader)(value);
        }
    }
}

bool OptionParser::Given(std::string_view option) const
{
    return Reader.Given(option);
}

std::int64_t OptionParser::Number(const std::string& option, const std::string& text,
                                  std::int64_t min, std::int64_t max) const
{
    return OptionValues::Number(option, text, min, max);
}

std::int32_t OptionParser::SettingNumber(const SettingSpec& spec, const std::string& option,
                                         const std::string& text) const
{
    return OptionValues::SettingNumber(spec, option, text);
}

const SettingSpec& OptionParser::SettingByName(const std::string& option,
                                               const std::string& name) const
{
    return OptionValues::SettingByName(option, name);
}

void OptionParser::ParseSweep(const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        throw CliError("--sweep: '" + text + "' is not NAME=FROM:TO:STEP or NAME=V1,V2,...");
    }
    const SettingSpec& spec = SettingByName("--sweep", text.substr(0, equals));
    const std::string where = "--sweep " + std::string(spec.Name);
    for (const SweepAxis& existing : Options.Sweeps) {
        if (existing.Setting == &spec) {
            throw CliError(where + ": given more than once");
        }
    }
    const std::string values = text.substr(equals + 1);
    SweepAxis axis{&spec, {}};
    if (values.find(':') != std::string::npos) {
        const std::vector<std::string> parts = Split(values, ':');
        if (parts.size() != 3) {
            throw CliError(where + ": '" + values + "' is not FROM:TO:STEP");
        }
        const std::int32_t from = SettingNumber(spec, "--sweep", parts[0]);
        const std::int32_t to = SettingNumber(spec, "--sweep", parts[1]);
        const std::int64_t step = Number(where + " STEP", parts[2], 1, spec.Max);
        if (from > to) {
            throw CliError(where + ": FROM " + parts[0] + " is greater than TO " + parts[1]);
        }
        for (std::int64_t v = from; v <= to; v += step) {
            if (!spec.Accepts(v)) {
                throw CliError(where + ": '" + values + "' gives " + std::to_string(v) +
                               ", which is not a multiple of " + std::to_string(spec.Multiple) +
                               "; it accepts " + spec.Describe());
            }
            axis.Values.push_back(static_cast<std::int32_t>(v));
        }
    } else {
        for (const std::string& part : Split(values, ',')) {
            const std::int32_t value = SettingNumber(spec, "--sweep", part);
            if (std::find(axis.Values.begin(), axis.Values.end(), value) != axis.Values.end()) {
                throw CliError(where + ": '" + values + "' gives " + std::to_string(value) +
                               " more than once; each value runs once");
            }
            axis.Values.push_back(value);
        }
    }
    Options.Sweeps.push_back(std::move(axis));
}

void OptionParser::ParseDesign(const std::string& text)
{
    for (const DesignMethodWord& known : DESIGN_METHODS) {
        if (text == known.Word) {
            Options.Design = known.Method;
            return;
        }
    }
    if (text.size() < 5 || text.compare(text.size() - 4, 4, ".csv") != 0) {
        throw CliError("--design: '" + text + "' is not " + DesignMethodList("") +
                       " or a FILE.csv");
    }
    Options.Design = DesignMethod::File;
    Options.DesignFile = text;
}

void OptionParser::ParseVary(const std::string& text)
{
    const std::size_t equals = text.find('=');
    const std::size_t colon = text.find(':', equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || colon == std::string::npos) {
        throw CliError("--vary: '" + text + "' is not NAME=LO:HI");
    }
    const SettingSpec& spec = SettingByName("--vary", text.substr(0, equals));
    const std::string where = "--vary " + std::string(spec.Name);
    for (const VariedSetting& existing : Options.Vary) {
        if (existing.Name == spec.Name) {
            throw CliError(where + ": given more than once");
        }
    }
    const std::int64_t lo =
        Number(where + " LO", text.substr(equals + 1, colon - equals - 1), spec.Min, spec.Max);
    const std::int64_t hi = Number(where + " HI", text.substr(colon + 1), spec.Min, spec.Max);
    Options.Vary.push_back(DesignRules::Varied(
        spec, lo, hi, where, Joined({"'", std::string_view(text).substr(equals + 1), "'"}),
        CommandLine));
}

void OptionParser::ParseShard(const std::string& text)
{
    if (text == "auto") {
        Options.Shard = ShardOption{true, 0, 1};
        return;
    }
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() != 2) {
        throw CliError("--shard: '" + text + "' is not K/N or auto");
    }
    const std::int64_t count = Number("--shard N", parts[1], 1, OptionValues::MAX_RUNS);
    Options.Shard = ShardOption{false, Number("--shard K", parts[0], 0, count - 1), count};
}

void OptionParser::CheckVideo(const std::string& path)
{
    if (!VideoFormat::FromPath(path)) {
        throw CliError("--video: '" + path + "' has no known ending; it accepts " +
                       VideoFormat::Endings());
    }
}

void OptionParser::ParsePlotSize(const std::string& text)
{
    const OptionSpec& spec = *OptionTable::Find("--plot-size", PROGRAM_SIM);
    const std::string accepts = "; it accepts WIDTHxHEIGHT, each from " + std::to_string(spec.Min) +
                                " to " + std::to_string(spec.Max) + " pixels";
    const std::vector<std::string> sides = Split(text, 'x');
    std::int64_t width = 0;
    std::int64_t height = 0;
    const auto side = [](const std::string& part, std::int64_t& out) {
        const char* end = part.data() + part.size();
        const auto [ptr, error] = std::from_chars(part.data(), end, out);
        return !part.empty() && ptr == end && error == std::errc();
    };
    if (sides.size() != 2 || !side(sides[0], width) || !side(sides[1], height)) {
        throw CliError("--plot-size: '" + text + "' is not a size" + accepts);
    }
    for (const std::int64_t length : {width, height}) {
        if (length < spec.Min || length > spec.Max) {
            throw CliError("--plot-size: '" + text + "' is out of range" + accepts);
        }
    }
    Options.ChartSize = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

void OptionParser::CheckCombination() const
{
    if (Options.Merge) {
        CheckMerge();
        return;
    }
    if (Options.GraphScale && !Options.PngPath && !Options.VideoPath && !Options.FramesDir) {
        throw CliError("--graph-scale needs --png FILE, --video FILE or --frames DIR");
    }
    CheckDesignOptionsNeedDesign();
    if (Options.Design) {
        if (!Options.Sweeps.empty()) {
            throw CliError("--design and --sweep cannot be used together; a design is not a grid");
        }
        CheckDesign();
        return;
    }
    const bool sweep = !Options.Sweeps.empty();
    if (sweep) {
        if (!Options.SummaryPath) {
            throw CliError("--sweep needs --summary FILE");
        }
        for (const SweepAxis& axis : Options.Sweeps) {
            for (const SettingValue& set : Options.Settings) {
                if (set.Setting == axis.Setting) {
                    throw CliError("--sweep " + std::string(axis.Setting->Name) +
                                   ": also given by --set");
                }
            }
        }
        std::int64_t runs = *Options.Runs;
        for (const SweepAxis& axis : Options.Sweeps) {
            runs *= static_cast<std::int64_t>(axis.Values.size());
            DesignRules::CheckGrid(runs, CommandLine);
        }
        if (Options.Shard && Options.ReportPath) {
            throw CliError("--report needs the whole sweep and cannot be used with --shard; give "
                           "it to --merge with the sweep's options");
        }
        CheckManyRuns("--sweep", runs);
        CheckPlotSize();
        return;
    }
    CheckPlotSize();
    for (const char* option :
         {"--summary", "--csv-dir", "--runs", "--jobs", "--shard", "--resume", "--summary-plot"}) {
        if (Given(option)) {
            throw CliError(std::string(option) + " needs --sweep");
        }
    }
    if (Given("--video-every") && !Options.VideoPath && !Options.FramesDir) {
        throw CliError("--video-every needs --video FILE or --frames DIR");
    }
    if (Options.VideoFps && !Options.VideoPath) {
        throw CliError("--video-fps needs --video FILE");
    }
}

void OptionParser::CheckManyRuns(const std::string& what, std::int64_t runs) const
{
    if (Options.CsvPath || Options.StatePath || Options.PngPath) {
        throw CliError("--csv, --state and --png describe a single run and cannot be used "
                       "with " +
                       what + "; use --csv-dir DIR for each run's history");
    }
    if (Options.VideoPath || Options.FramesDir) {
        throw CliError("--video and --frames show a single run and cannot be used with " + what);
    }
    if (Options.PlotPath || Options.PhasePlotPath) {
        throw CliError("--plot and --phase-plot describe a single run and cannot be used "
                       "with " +
                       what +
                       (what == "--sweep" ? "; use --summary-plot FILE for the sweep's chart"
                                          : "; use --report FILE for the design's charts"));
    }
    const std::string whole = what == "--sweep" ? "the sweep's" : "the design's";
    if (Options.Shard && !Options.Shard->FromSlurm && Options.Shard->Count > runs) {
        throw CliError("--shard: N = " + std::to_string(Options.Shard->Count) + " is more than " +
                       whole + " " + std::to_string(runs) + " runs");
    }
    // Shards and resumed runs must all read the same clock start.
    for (const char* option : {"--shard", "--resume"}) {
        if (Given(option) && !Options.ClockStart) {
            throw CliError(std::string(option) + " needs --clock-start T");
        }
    }
    if (Options.Shard && Options.SummaryPlotPath) {
        throw CliError("--summary-plot needs the whole sweep and cannot be used with --shard");
    }
    if (Options.Resume && !Options.CsvDir) {
        throw CliError("--resume needs --csv-dir DIR");
    }
}

void OptionParser::CheckDesignOptionsNeedDesign() const
{
    if (Options.Design) {
        return;
    }
    if (Given("--report") && Options.Sweeps.empty()) {
        throw CliError("--report needs --design or --sweep");
    }
    for (const char* option : {"--vary", "--samples", "--levels", "--second-order", "--design-seed",
                               "--bootstrap", "--design-out", "--indices"}) {
        if (Given(option) || (std::string_view(option) == "--vary" && !Options.Vary.empty())) {
            throw CliError(std::string(option) + " needs --design");
        }
    }
}

// The options that say which rows a design has: its method, settings and size.
void OptionParser::CheckDesignDefinition() const
{
    const DesignMethod method = *Options.Design;
    if (method == DesignMethod::File) {
        for (const char* option : {"--vary", "--samples", "--levels", "--second-order",
                                   "--design-seed", "--bootstrap"}) {
            if (Given(option) || (std::string_view(option) == "--vary" && !Options.Vary.empty())) {
                throw CliError(std::string(option) +
                               " cannot be used with a file design; its header names the "
                               "settings and its rows give their values");
            }
        }
        if (Options.IndicesPath) {
            throw CliError(
                Joined({"--indices needs --design ", MethodName(DesignMethod::Sobol), " or ",
                        MethodName(DesignMethod::Morris), "; a file design gets no indices"}));
        }
        return;
    }
    const DesignSpec spec = Options.DesignOf(0);
    DesignRules::CheckVaried(spec, CommandLine);
    for (const VariedSetting& varied : Options.Vary) {
        for (const SettingValue& set : Options.Settings) {
            if (set.Setting->Name == varied.Name) {
                throw CliError("--vary " + varied.Name + ": also given by --set");
            }
        }
    }
    std::vector<std::string_view> given;
    for (const std::string_view option :
         {"--samples", "--levels", "--second-order", "--bootstrap"}) {
        if (Given(option)) {
            given.push_back(option);
        }
    }
    DesignRules::CheckOptions(spec, given, CommandLine);
}

void OptionParser::CheckDesign() const
{
    CheckDesignDefinition();
    if (Options.SummaryPlotPath) {
        throw CliError("--summary-plot draws a grid sweep; use --report FILE for a design");
    }
    if (!Options.SummaryPath) {
        if (!Options.DesignOutPath || *Options.Steps != 0) {
            throw CliError("--design needs --summary FILE (or, for a dry run, --design-out "
                           "FILE with --steps 0)");
        }
        for (const char* option :
             {"--csv-dir", "--jobs", "--shard", "--resume", "--indices", "--report"}) {
            if (Given(option)) {
                throw CliError(std::string(option) + " needs --summary FILE");
            }
        }
    }
    // A file's rows are known once it is read; it checks its own size.
    const std::int64_t rows =
        *Options.Design == DesignMethod::File ? 1 : DesignRules::Rows(Options.DesignOf(0));
    DesignRules::CheckRuns(rows, *Options.Runs, CommandLine);
    if (Options.Shard && (Options.IndicesPath || Options.ReportPath)) {
        throw CliError("--indices and --report need the whole design and cannot be used with "
                       "--shard; give them to --merge");
    }
    CheckManyRuns("--design", rows * *Options.Runs);
}

void OptionParser::CheckMerge() const
{
    if (Options.Design) {
        // A design's parts are checked against the design the options define;
        // --progress or --no-progress changes no output.
        static const std::string_view Defining[] = {
            "--merge",        "--summary",     "--design",    "--samples", "--levels",
            "--second-order", "--design-seed", "--bootstrap", "--runs",    "--steps",
            "--clock-start",  "--frame",       "--indices",   "--report",  "--progress"};
        for (const std::string& option : Reader.GivenOnce()) {
            if (std::find(std::begin(Defining), std::end(Defining), option) == std::end(Defining)) {
                throw CliError("--merge of a design takes only the options that define it, "
                               "--indices, --report, --summary FILE and the part files; not " +
                               option);
            }
        }
        if (!Options.Sweeps.empty()) {
            throw CliError("--design and --sweep cannot be used together; a design is not a grid");
        }
        CheckDesignDefinition();
        if (!Options.ClockStart) {
            throw CliError("--merge of a design needs --clock-start T, as its shards had");
        }
    } else if (Options.ReportPath) {
        // The report needs the sweep's runs, which its options define again.
        static const std::string_view Defining[] = {
            "--merge", "--summary", "--report", "--sweep",       "--runs",
            "--steps", "--set",     "--frame",  "--clock-start", "--progress"};
        for (const std::string& option : Reader.GivenOnce()) {
            if (std::find(std::begin(Defining), std::end(Defining), option) == std::end(Defining)) {
                throw CliError("--merge of a sweep with --report takes only the options that "
                               "define the sweep, --summary FILE and the part files; not " +
                               option);
            }
        }
        if (Options.Sweeps.empty() || !Options.ClockStart) {
            throw CliError("--report of a merged sweep needs the sweep's options again: its "
                           "--sweep, --runs, --steps, --set and --clock-start T");
        }
    } else if (!Options.Sweeps.empty() || !Options.Settings.empty() ||
               std::any_of(Reader.GivenOnce().begin(), Reader.GivenOnce().end(),
                           [](const std::string& option) {
                               return option != "--merge" && option != "--summary" &&
                                      option != "--progress";
                           })) {
        throw CliError("--merge takes only --summary FILE and the part files, and with --report "
                       "the sweep's options");
    }
    if (!Options.SummaryPath) {
        throw CliError("--merge needs --summary FILE");
    }
    if (Options.MergeParts.empty()) {
        throw CliError("--merge needs the part files after it");
    }
}

void OptionParser::CheckPlotSize() const
{
    if (Given("--plot-size") && !Options.PlotPath && !Options.PhasePlotPath &&
        !Options.SummaryPlotPath) {
        throw CliError("--plot-size needs --plot, --phase-plot or --summary-plot");
    }
}

std::string OptionParser::Usage()
{
    std::string text =
        OptionSynopsis::Usage(PROGRAM_SIM, PELLORIA_SIM_PROGRAM) +
        "\n"
        "Runs the Pelloria ecosystem without a window, step for step as the window runs it\n"
        "after START, on a virtual clock: the same clock start gives the same run.\n"
        "\n"
        "Options:\n" +
        OptionTable::HelpText(PROGRAM_SIM) +
        "\n"
        "Settings:\n";
    for (const SettingSpec& spec : SettingTable::All()) {
        std::string name = "  " + std::string(spec.Name);
        name.resize(24, ' ');
        text += name + spec.Describe() + "\n";
    }
    text += Joined({"\n", ExitStatusTable::HelpText(PROGRAM_SIM)});
    return text;
}

} // namespace pelloria
