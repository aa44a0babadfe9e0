// SPDX-License-Identifier: MIT
#include "shell/commandline/CommandLineInfo.h"

#include "Version.h"
#include "base/CliError.h"
#include "options/ExitStatus.h"
#include "options/OptionReader.h"
#include "options/OptionSynopsis.h"
#include "options/OptionTable.h"

#include <QCommandLineParser>

#include <vector>

namespace pelloria {

namespace {

// Turns the window's arguments into one command with its files and run options. The option table
// drives it: its window rows become Qt options, slash switches are rewritten with a dash, Qt
// splits the arguments, and OptionReader then takes the options as typed. Checks run in a fixed
// order: syntax, help, version, conflicts, option values, file counts. The first problem found
// ends the parsing and comes back as a UsageError with its message.
CommandLineInfo Failure(const QString& error)
{
    CommandLineInfo info;
    info.ShellCommand = CommandLineInfo::UsageError;
    info.Error = error;
    return info;
}

// An option of the window's rows of the option table.
struct WindowOption {
    // Points into the option table, which therefore has to outlive this entry.
    const OptionSpec* Spec;
    QCommandLineOption Option;
};

// Each spelling without its leading '-', '--' or '/'; a '/' switch is read in any
// case, so its upper case joins it.
QStringList NamesOf(const OptionSpec& spec)
{
    QStringList names;
    for (const std::string_view spelling : {spec.Name, spec.Alias}) {
        if (spelling.empty()) {
            continue;
        }
        // A spelling needs a character other than '-' and '/', since substr throws when the search
        // finds none.
        const QString bare = QString::fromUtf8(spelling.substr(spelling.find_first_not_of("-/")));
        // "/pt" gives "pt" and "PT"; a dash spelling gives the same name twice, and the second is
        // skipped.
        for (const QString& name : {bare, spelling.front() == '/' ? bare.toUpper() : bare}) {
            if (!names.contains(name)) {
                names.append(name);
            }
        }
    }
    return names;
}

// Makes a Qt option for each table row the window accepts. Operands are left out because files
// arrive as positional arguments.
std::vector<WindowOption> WindowOptionsOfTable()
{
    std::vector<WindowOption> options;
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_WINDOW) == 0 || spec.IsOperand()) {
            continue;
        }
        options.push_back({&spec, QCommandLineOption(NamesOf(spec))});
        // A value name is what makes Qt expect a value; an option without one is read as a plain
        // flag.
        if (spec.TakesValue()) {
            options.back().Option.setValueName(QString::fromUtf8(spec.ValueName));
        }
    }
    return options;
}

// The options that a new or opened document replays.
bool IsReplayOption(const OptionSpec& spec)
{
    return (spec.Forms & FORM_WINDOW) != 0;
}

// Hands each option to the runner's reader in the order typed, so that values,
// repetitions and their messages are the runner's; throws CliError as it does.
WindowRunOptions ReadGiven(const QCommandLineParser& parser,
                           const std::vector<WindowOption>& options)
{
    WindowRunOptions given;
    OptionReader reader(given);
    // How many of each option's values are read so far.
    std::vector<qsizetype> taken(options.size(), 0);
    // optionNames repeats a name for each time it was typed, while values collects all of an
    // option's values in order. The counter pairs them up: for "--set a --set b" the first pass
    // reads value 0, a, and the second value 1, b.
    for (const QString& typed : parser.optionNames()) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            const auto& [spec, option] = options[i];
            if (!option.names().contains(typed)) {
                continue;
            }
            // The reader gets the table's main name even when the alias was typed.
            const std::string name(spec->Name);
            if (!spec->TakesValue()) {
                reader.Read(*spec, name, nullptr);
                continue;
            }
            const std::string value = parser.values(option).value(taken[i]++).toStdString();
            reader.Read(*spec, name, &value);
        }
    }
    return given;
}

// The first replay option given, for the message that a print job takes none.
QString FirstReplayOption(const QCommandLineParser& parser,
                          const std::vector<WindowOption>& options)
{
    // Going by the typed order names the option the user gave first, not the one that stands first
    // in the table.
    for (const QString& given : parser.optionNames()) {
        for (const auto& [spec, option] : options) {
            if (IsReplayOption(*spec) && option.names().contains(given)) {
                return QString::fromUtf8(spec->Name);
            }
        }
    }
    return {};
}

} // namespace

CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    const std::vector<WindowOption> options = WindowOptionsOfTable();
    // Qt skips the first entry as the program's name, so one is put in front. `arguments` must not
    // hold it already, or it would count as a file.
    QStringList normalised{QStringLiteral(PELLORIA_WINDOW_PROGRAM)};
    for (const QString& argument : arguments) {
        QString switchName;
        for (const auto& [spec, option] : options) {
            // Only a whole argument equal to a switch is rewritten, in any case: "/Pt" becomes
            // "-pt". An absolute path that merely begins with a slash stays as it is and remains a
            // file.
            if (spec->Name.front() == '/' &&
                argument.compare(QString::fromUtf8(spec->Name), Qt::CaseInsensitive) == 0) {
                switchName = QStringLiteral("-") + option.names().constFirst();
            }
        }
        normalised.append(switchName.isEmpty() ? argument : switchName);
    }

    QCommandLineParser parser;
    // In this mode "-pt" is the single option pt; by default Qt would read it as the two options p
    // and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const WindowOption& entry : options) {
        parser.addOption(entry.Option);
    }
    // Unknown options and missing values fail here, before help is looked at, so "--help" beside
    // an unknown option is still an error.
    if (!parser.parse(normalised)) {
        return Failure(parser.errorText());
    }
    // The names asked for here and below must exist in the option table: for an undefined one,
    // isSet only warns and gives false.
    if (parser.isSet(QStringLiteral("help"))) {
        CommandLineInfo info;
        info.ShellCommand = CommandLineInfo::ShowHelp;
        return info;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        CommandLineInfo info;
        info.ShellCommand = CommandLineInfo::ShowVersion;
        return info;
    }

    const QStringList files = parser.positionalArguments();
    const bool print = parser.isSet(QStringLiteral("p"));
    const bool printTo = parser.isSet(QStringLiteral("pt"));
    CommandLineInfo info;
    if (print && printTo) {
        return Failure(QStringLiteral("/p and /pt cannot be combined."));
    }
    // Tested before the values are read, so a print switch beside a replay option with a bad value
    // reports the conflict, not the value.
    if (const QString replay = FirstReplayOption(parser, options);
        !replay.isEmpty() && (print || printTo)) {
        return Failure(QStringLiteral("%1 cannot be combined with %2.")
                           .arg(print ? QStringLiteral("/p") : QStringLiteral("/pt"), replay));
    }
    try {
        info.Replay = ReadGiven(parser, options);
    } catch (const CliError& error) {
        return Failure(QString::fromStdString(error.what()));
    }
    if (printTo) {
        if (files.size() < 2 || files.size() > 4) {
            return Failure(QStringLiteral("/pt needs a file and a printer."));
        }
        info.ShellCommand = CommandLineInfo::FilePrintTo;
        info.FileName = files[0];
        info.PrinterName = files[1];
        // Driver and port may be left out: value gives an empty string past the end, where
        // indexing needs the entry to exist.
        info.DriverName = files.value(2);
        info.PortName = files.value(3);
        return info;
    }
    if (print) {
        if (files.size() != 1) {
            return Failure(QStringLiteral("/p needs exactly one file."));
        }
        info.ShellCommand = CommandLineInfo::FilePrint;
        info.FileName = files[0];
        return info;
    }
    if (files.size() > 1) {
        return Failure(QStringLiteral("Only one file can be opened."));
    }
    if (files.size() == 1) {
        info.ShellCommand = CommandLineInfo::FileOpen;
        info.FileName = files[0];
    }
    // With neither a file nor a print switch, ShellCommand keeps its initial value and only Replay
    // is filled in.
    return info;
}

// The synopsis, options and exit statuses come from tables, so a new window row in the option
// table shows up without a change here. The notes on switches and keys are fixed text and have to
// be kept in step by hand.
QString CommandLineHelp(const QString& programName)
{
    return QString::fromStdString(
               OptionSynopsis::Usage(PROGRAM_WINDOW, programName.toStdString())) +
           QStringLiteral("A predator-prey ecosystem in a window.\n"
                          "\n"
                          "Options (the settings of --set are those of " PELLORIA_SIM_PROGRAM
                          " --help):\n") +
           QString::fromStdString(OptionTable::HelpText(PROGRAM_WINDOW)) +
           QStringLiteral("\n"
                          "The switches /p and /pt are read in any case.\n"
                          "\n"
                          "Keys: Right arrow runs one step while stopped.\n"
                          "\n") +
           QString::fromStdString(ExitStatusTable::HelpText(PROGRAM_WINDOW));
}

QString VersionText()
{
    return QStringLiteral("Pelloria %1\n").arg(QLatin1String(PELLORIA_VERSION));
}

} // namespace pelloria
