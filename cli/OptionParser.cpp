#include "OptionParser.h"

#include "ArenaBounds.h"
#include "CliError.h"
#include "OptionTable.h"
#include "OptionValues.h"
#include "SettingTable.h"

#include <algorithm>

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
            axis.Values.push_back(SettingNumber(spec, "--sweep", std::to_string(v)));
        }
    } else {
        for (const std::string& part : Split(values, ',')) {
            axis.Values.push_back(SettingNumber(spec, "--sweep", part));
        }
    }
    Options.Sweeps.push_back(std::move(axis));
}

void OptionParser::ParseFrame(const std::string& text)
{
    Options.FrameSize = OptionValues::Frame(text);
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
    const bool sweep = !Options.Sweeps.empty();
    if (sweep) {
        if (!Options.SummaryPath) {
            throw CliError("--sweep needs --summary FILE");
        }
        if (Options.CsvPath || Options.StatePath || Options.PngPath) {
            throw CliError("--csv, --state and --png describe a single run and cannot be used "
                           "with --sweep; use --csv-dir DIR for each run's history");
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
        return;
    }
    for (const char* option : {"--summary", "--csv-dir", "--runs", "--jobs"}) {
        if (std::find(Seen.begin(), Seen.end(), option) != Seen.end()) {
            throw CliError(std::string(option) + " needs --sweep");
        }
    }
}

std::string OptionParser::Usage()
{
    std::string text =
        "Usage: pelloria-sim [--steps N] [--clock-start T] [--frame small|mid|large]\n"
        "                    [--set NAME=VALUE]... [--csv FILE] [--state FILE] [--png FILE]\n"
        "                    [--progress | --no-progress] [--help] [--version]\n"
        "       pelloria-sim --sweep NAME=FROM:TO:STEP | --sweep NAME=V1,V2,...  (repeatable)\n"
        "                    [--runs R] [--jobs J] --summary FILE [--csv-dir DIR] [options above]\n"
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
