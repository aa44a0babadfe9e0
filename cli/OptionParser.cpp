#include "OptionParser.h"

#include "ArenaBounds.h"
#include "CliError.h"
#include "OptionTable.h"
#include "OptionValues.h"
#include "SettingTable.h"
#include "video/VideoFormat.h"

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

} // namespace

CliOptions OptionParser::Parse(const std::vector<std::string>& args)
{
    OptionParser parser(args);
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
            ParseOne(name, nullptr);
        } else {
            if (equals != std::string::npos) {
                const std::string value = arg.substr(equals + 1);
                ParseOne(name, &value);
            } else if (i + 1 < Args.size() &&
                       (Args[i + 1] == "-" || Args[i + 1].compare(0, 2, "--") != 0)) {
                ParseOne(name, &Args[++i]);
            } else {
                throw CliError(name + " needs a value (see --help)");
            }
        }
    }
}

void OptionParser::ParseOne(const std::string& name, const std::string* value)
{
    if (name == "--help") {
        Options.Help = true;
    } else if (name == "--version") {
        Options.Version = true;
    } else if (name == "--progress" || name == "--no-progress") {
        MarkSeen("--progress");
        Options.Progress = name == "--progress" ? ProgressMode::On : ProgressMode::Off;
    } else if (name == "--steps") {
        MarkSeen(name);
        Options.Steps = Number(name, *value, 0, MAX_STEPS);
    } else if (name == "--clock-start") {
        MarkSeen(name);
        Options.ClockStart = Number(name, *value, 0, MAX_CLOCK_START);
    } else if (name == "--frame") {
        MarkSeen(name);
        ParseFrame(*value);
    } else if (name == "--set") {
        ParseSet(*value);
    } else if (name == "--csv") {
        MarkSeen(name);
        Options.CsvPath = Path(name, *value, true);
    } else if (name == "--state") {
        MarkSeen(name);
        Options.StatePath = Path(name, *value, false);
    } else if (name == "--png") {
        MarkSeen(name);
        Options.PngPath = Path(name, *value, false);
    } else if (name == "--sweep") {
        ParseSweep(*value);
    } else if (name == "--runs") {
        MarkSeen(name);
        Options.Runs = Number(name, *value, 1, MAX_RUNS);
    } else if (name == "--jobs") {
        MarkSeen(name);
        Options.Jobs = Number(name, *value, 1, MAX_JOBS);
    } else if (name == "--summary") {
        MarkSeen(name);
        Options.SummaryPath = Path(name, *value, false);
    } else if (name == "--csv-dir") {
        MarkSeen(name);
        Options.CsvDir = Path(name, *value, false);
    } else if (name == "--shard") {
        MarkSeen(name);
        ParseShard(*value);
    } else if (name == "--resume") {
        MarkSeen(name);
        Options.Resume = true;
    } else if (name == "--merge") {
        MarkSeen(name);
        Options.Merge = true;
    } else if (name == "--video") {
        MarkSeen(name);
        Options.VideoPath = Path(name, *value, false);
        if (!VideoFormat::FromPath(*Options.VideoPath)) {
            throw CliError("--video: '" + *Options.VideoPath +
                           "' has no known ending; it accepts " + VideoFormat::Endings());
        }
    } else if (name == "--video-every") {
        MarkSeen(name);
        Options.VideoEvery = Number(name, *value, 1, MAX_VIDEO_EVERY);
    } else if (name == "--video-fps") {
        MarkSeen(name);
        Options.VideoFps = Number(name, *value, MIN_VIDEO_FPS, MAX_VIDEO_FPS);
    } else if (name == "--frames") {
        MarkSeen(name);
        Options.FramesDir = Path(name, *value, false);
    } else if (name == "--plot") {
        MarkSeen(name);
        Options.PlotPath = Path(name, *value, false);
    } else if (name == "--phase-plot") {
        MarkSeen(name);
        Options.PhasePlotPath = Path(name, *value, false);
    } else if (name == "--summary-plot") {
        MarkSeen(name);
        Options.SummaryPlotPath = Path(name, *value, false);
    } else if (name == "--plot-size") {
        MarkSeen(name);
        ParsePlotSize(*value);
    }
}

void OptionParser::MarkSeen(const std::string& option)
{
    if (std::find(Seen.begin(), Seen.end(), option) != Seen.end()) {
        throw CliError(option == "--progress" ? "--progress and --no-progress: given more than once"
                                              : OptionValues::GivenMoreThanOnce(option));
    }
    Seen.push_back(option);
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

void OptionParser::ParseSet(const std::string& text)
{
    Options.Settings.push_back(OptionValues::Set(text, Options.Settings));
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

void OptionParser::ParseFrame(const std::string& text)
{
    Options.FrameSize = OptionValues::Frame(text);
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
    const std::int64_t count = Number("--shard N", parts[1], 1, MAX_RUNS);
    Options.Shard = ShardOption{false, Number("--shard K", parts[0], 0, count - 1), count};
}

void OptionParser::ParsePlotSize(const std::string& text)
{
    const std::string accepts = "; it accepts WIDTHxHEIGHT, each from " +
                                std::to_string(PlotSize::MIN_SIDE) + " to " +
                                std::to_string(PlotSize::MAX_SIDE) + " pixels";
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
        if (length < PlotSize::MIN_SIDE || length > PlotSize::MAX_SIDE) {
            throw CliError("--plot-size: '" + text + "' is out of range" + accepts);
        }
    }
    Options.ChartSize = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::string OptionParser::Path(const std::string& option, const std::string& text,
                               bool allowStdout) const
{
    if (text.empty()) {
        throw CliError(option + ": needs a file name");
    }
    if (text == "-" && !allowStdout) {
        throw CliError(option + ": '-' (standard output) is accepted only by --csv");
    }
    return text;
}

void OptionParser::CheckCombination() const
{
    if (Options.Merge) {
        CheckMerge();
        return;
    }
    const bool sweep = !Options.Sweeps.empty();
    if (sweep) {
        if (!Options.SummaryPath) {
            throw CliError("--sweep needs --summary FILE");
        }
        if (Options.CsvPath || Options.StatePath || Options.PngPath) {
            throw CliError("--csv, --state and --png describe a single run and cannot be used "
                           "with --sweep; use --csv-dir DIR for each run's history");
        }
        if (Options.VideoPath || Options.FramesDir) {
            throw CliError("--video and --frames show a single run and cannot be used with "
                           "--sweep");
        }
        if (Options.PlotPath || Options.PhasePlotPath) {
            throw CliError("--plot and --phase-plot describe a single run and cannot be used "
                           "with --sweep; use --summary-plot FILE for the sweep's chart");
        }
        for (const SweepAxis& axis : Options.Sweeps) {
            for (const SettingValue& set : Options.Settings) {
                if (set.Setting == axis.Setting) {
                    throw CliError("--sweep " + std::string(axis.Setting->Name) +
                                   ": also given by --set");
                }
            }
        }
        std::int64_t runs = Options.Runs.value_or(1);
        for (const SweepAxis& axis : Options.Sweeps) {
            runs *= static_cast<std::int64_t>(axis.Values.size());
            if (runs > MAX_RUNS) {
                throw CliError("--sweep: the grid has more than " + std::to_string(MAX_RUNS) +
                               " runs");
            }
        }
        if (Options.Shard && !Options.Shard->FromSlurm && Options.Shard->Count > runs) {
            throw CliError("--shard: N = " + std::to_string(Options.Shard->Count) +
                           " is more than the sweep's " + std::to_string(runs) + " runs");
        }
        // Shards and resumed runs must all read the same clock start.
        for (const char* option : {"--shard", "--resume"}) {
            if (std::find(Seen.begin(), Seen.end(), option) != Seen.end() && !Options.ClockStart) {
                throw CliError(std::string(option) + " needs --clock-start T");
            }
        }
        if (Options.Shard && Options.SummaryPlotPath) {
            throw CliError("--summary-plot needs the whole sweep and cannot be used with --shard");
        }
        if (Options.Resume && !Options.CsvDir) {
            throw CliError("--resume needs --csv-dir DIR");
        }
        CheckPlotSize();
        return;
    }
    CheckPlotSize();
    for (const char* option : {"--summary", "--csv-dir", "--runs", "--jobs", "--shard", "--resume",
                               "--summary-plot"}) {
        if (std::find(Seen.begin(), Seen.end(), option) != Seen.end()) {
            throw CliError(std::string(option) + " needs --sweep");
        }
    }
    if (Options.VideoEvery && !Options.VideoPath && !Options.FramesDir) {
        throw CliError("--video-every needs --video FILE or --frames DIR");
    }
    if (Options.VideoFps && !Options.VideoPath) {
        throw CliError("--video-fps needs --video FILE");
    }
}

void OptionParser::CheckMerge() const
{
    if (!Options.Sweeps.empty() || !Options.Settings.empty() ||
        std::any_of(Seen.begin(), Seen.end(), [](const std::string& option) {
            return option != "--merge" && option != "--summary";
        })) {
        throw CliError("--merge takes only --summary FILE and the part files");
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
    if (std::find(Seen.begin(), Seen.end(), "--plot-size") != Seen.end() && !Options.PlotPath &&
        !Options.PhasePlotPath && !Options.SummaryPlotPath) {
        throw CliError("--plot-size needs --plot, --phase-plot or --summary-plot");
    }
}

std::string OptionParser::Usage()
{
    std::string text =
        "Usage: pelloria-sim [--steps N] [--clock-start T] [--frame small|mid|large]\n"
        "                    [--set NAME=VALUE]... [--csv FILE] [--state FILE] [--png FILE]\n"
        "                    [--progress | --no-progress] [--help] [--version]\n"
        "                    [--video FILE] [--video-every K] [--video-fps F] [--frames DIR]\n"
        "                    [--plot FILE] [--phase-plot FILE] [--plot-size WxH]\n"
        "       pelloria-sim --sweep NAME=FROM:TO:STEP | --sweep NAME=V1,V2,...  (repeatable)\n"
        "                    [--runs R] [--jobs J] --summary FILE [--csv-dir DIR] [options above]\n"
        "                    [--shard K/N|auto] [--resume] [--summary-plot FILE]\n"
        "       pelloria-sim --merge --summary FILE PART...\n"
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
    text += "\nExit status: 0 on success, 2 for bad input or an output that cannot be written.\n";
    return text;
}

} // namespace pelloria
