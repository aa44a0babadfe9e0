/*
 * Turns the window program's arguments into one CommandLineInfo that says what to do: show help or
 * the version, print, open a file or just start, with any replay options attached.
 * ParseCommandLine rewrites the slash switches, lets QCommandLineParser split the line and then
 * tests the outcome in a fixed order, returning at the first case that settles it. The replay
 * options are declared from the shared option table and read by the OptionValues rules. Parser
 * errors, bad combinations and a thrown CliError all end as a UsageError result with its message.
 * Nothing here prints or exits; the help and version texts are returned as strings.
 */
#include "CommandLineInfo.h"

#include "CliError.h"
#include "OptionTable.h"
#include "OptionValues.h"
#include "Version.h"

#include <QCommandLineParser>

#include <vector>

namespace pelloria {

namespace {

// Starts from a fresh CommandLineInfo, so a usage error carries its message and nothing that was
// parsed before it.
CommandLineInfo Failure(const QString& error)
{
    CommandLineInfo info;
    info.ShellCommand = CommandLineInfo::UsageError;
    info.Error = error;
    return info;
}

// The replay options, as the option table declares them for the window.
std::vector<QCommandLineOption> ReplayOptionsOfTable()
{
    std::vector<QCommandLineOption> options;
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_WINDOW) == 0) {
            continue;
        }
        // Qt wants option names without dashes, so the leading two characters are dropped:
        // "--stop-at" is declared as "stop-at".
        const QString name = QString::fromUtf8(spec.Name.substr(2));
        options.emplace_back(name);
        // A value name is what makes Qt expect a value after the option; without one the option is
        // a plain flag.
        if (spec.TakesValue()) {
            options.back().setValueName(QString::fromUtf8(spec.ValueName));
        }
    }
    return options;
}

// Reads the values with the runner's rules; throws CliError as the runner does.
ReplayOptions ReadReplay(const QCommandLineParser& parser,
                         const std::vector<QCommandLineOption>& options)
{
    ReplayOptions replay;
    for (const QCommandLineOption& option : options) {
        if (!parser.isSet(option)) {
            continue;
        }
        const QString shortName = option.names().constFirst();
        const std::string name = "--" + shortName.toStdString();
        // optionNames holds one entry for every occurrence on the line, so a count above one means
        // a repeat. --set is exempt because its occurrences add up.
        if (name != "--set" && parser.optionNames().count(shortName) > 1) {
            throw CliError(OptionValues::GivenMoreThanOnce(name));
        }
        const QStringList values = parser.values(option);
        // A flag has no values, so it gets an empty string here; calling constFirst on an empty
        // list is not allowed.
        const std::string value =
            values.isEmpty() ? std::string() : values.constFirst().toStdString();
        if (name == "--clock-start") {
            replay.ClockStart = OptionValues::Number(name, value, 0, OptionValues::MAX_CLOCK_START);
        } else if (name == "--frame") {
            replay.FrameSize = OptionValues::Frame(value);
        } else if (name == "--set") {
            // The settings read so far go into each call, so Set can judge a new one against those
            // given before it.
            for (const QString& text : values) {
                replay.Settings.push_back(OptionValues::Set(text.toStdString(), replay.Settings));
            }
        } else if (name == "--graph-scale") {
            replay.GraphScale = OptionValues::GraphScale(value);
        } else if (name == "--start") {
            replay.Start = true;
        } else if (name == "--stop-at") {
            replay.StopAt = OptionValues::Number(name, value, 1, OptionValues::MAX_STEPS);
        }
    }
    return replay;
}

// The first replay option given, for the message that a print job takes none.
QString FirstReplayOption(const QCommandLineParser& parser,
                          const std::vector<QCommandLineOption>& options)
{
    // The outer loop runs over the options as given, not as declared, so "--start --frame" reports
    // --start whatever the table's order. The result is empty when there is no replay option.
    for (const QString& given : parser.optionNames()) {
        for (const QCommandLineOption& option : options) {
            if (option.names().contains(given)) {
                return QStringLiteral("--") + option.names().constFirst();
            }
        }
    }
    return {};
}

} // namespace

// Expects the arguments without the program name. The order of the tests decides what wins: a
// syntax error comes before help, help before the version, and both before any complaint about
// files or combinations.
CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    // The parser skips the first entry as the program name; without this one the first real
    // argument would be lost.
    QStringList normalised{QStringLiteral("pelloria")};
    for (const QString& argument : arguments) {
        // Qt knows only dashes and would take "/p" for a file name. The whole argument is
        // compared, so a path such as "/pt/world" still counts as a file.
        if (argument.compare(QLatin1String("/p"), Qt::CaseInsensitive) == 0) {
            normalised.append(QStringLiteral("-p"));
        } else if (argument.compare(QLatin1String("/pt"), Qt::CaseInsensitive) == 0) {
            normalised.append(QStringLiteral("-pt"));
        } else {
            normalised.append(argument);
        }
    }

    QCommandLineParser parser;
    // By default Qt reads "-pt" as the two short options p and t; this mode keeps it as the single
    // option pt. It must be set before parse.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // Option names are case-sensitive in Qt, so the capital form is declared as a second name.
    const QCommandLineOption print(QStringList{QStringLiteral("p"), QStringLiteral("P")});
    const QCommandLineOption printTo(QStringList{QStringLiteral("pt"), QStringLiteral("PT")});
    parser.addOptions({help, version, print, printTo});
    const std::vector<QCommandLineOption> replayOptions = ReplayOptionsOfTable();
    for (const QCommandLineOption& option : replayOptions) {
        parser.addOption(option);
    }
    // parse only reports a failure, whereas process would show the message and end the program
    // itself.
    if (!parser.parse(normalised)) {
        return Failure(parser.errorText());
    }
    if (parser.isSet(help)) {
        CommandLineInfo info;
        info.ShellCommand = CommandLineInfo::ShowHelp;
        return info;
    }
    if (parser.isSet(version)) {
        CommandLineInfo info;
        info.ShellCommand = CommandLineInfo::ShowVersion;
        return info;
    }

    const QStringList files = parser.positionalArguments();
    CommandLineInfo info;
    if (parser.isSet(print) && parser.isSet(printTo)) {
        return Failure(QStringLiteral("/p and /pt cannot be combined."));
    }
    // Only printing excludes the replay options; opening a file accepts them.
    if (const QString replay = FirstReplayOption(parser, replayOptions);
        !replay.isEmpty() && (parser.isSet(print) || parser.isSet(printTo))) {
        return Failure(
            QStringLiteral("%1 cannot be combined with %2.")
                .arg(parser.isSet(print) ? QStringLiteral("/p") : QStringLiteral("/pt"), replay));
    }
    // For a print job this finds nothing to read, since any replay option has already been refused
    // above.
    try {
        info.Replay = ReadReplay(parser, replayOptions);
    } catch (const CliError& error) {
        return Failure(QString::fromStdString(error.what()));
    }
    if (parser.isSet(printTo)) {
        // Two to four names are valid: file, printer, then optionally driver and port.
        if (files.size() < 2 || files.size() > 4) {
            return Failure(QStringLiteral("/pt needs a file and a printer."));
        }
        info.ShellCommand = CommandLineInfo::FilePrintTo;
        info.FileName = files[0];
        info.PrinterName = files[1];
        // value gives an empty string past the end of the list, where operator[] would be out of
        // range; with two names, driver and port both stay empty.
        info.DriverName = files.value(2);
        info.PortName = files.value(3);
        return info;
    }
    if (parser.isSet(print)) {
        if (files.size() != 1) {
            return Failure(QStringLiteral("/p needs exactly one file."));
        }
        info.ShellCommand = CommandLineInfo::FilePrint;
        info.FileName = files[0];
        return info;
    }
    // With no file at all, ShellCommand keeps the default that CommandLineInfo gives it.
    if (files.size() > 1) {
        return Failure(QStringLiteral("Only one file can be opened."));
    }
    if (files.size() == 1) {
        info.ShellCommand = CommandLineInfo::FileOpen;
        info.FileName = files[0];
    }
    return info;
}

// Both texts go into a single arg call, which replaces all markers in one pass; chained calls
// could replace a "%2" that came in with the program name.
QString CommandLineHelp(const QString& programName)
{
    return QStringLiteral(
               "Usage: %1 [FILE] [--clock-start T] [--set NAME=VALUE]... [--frame SIZE]\n"
               "       %1 [FILE] [--graph-scale SCALE] [--start] [--stop-at N]\n"
               "       %1 /p FILE\n"
               "       %1 /pt FILE PRINTER [DRIVER [PORT]]\n"
               "A predator-prey ecosystem in a window.\n"
               "\n"
               "  FILE             open FILE; its contents are not read\n"
               "  /p, -p FILE      print FILE on the default printer and end\n"
               "  /pt, -pt FILE PRINTER\n"
               "                   print FILE on PRINTER and end\n"
               "  -h, --help       show this help and end\n"
               "  -v, --version    show the version and end\n"
               "\n"
               "Replay (the settings are those of pelloria-sim --help):\n"
               "%2"
               "\n"
               "Keys: Right arrow runs one step while stopped.\n"
               "\n"
               "Exit status: 0 on success, 1 when a file cannot be opened or\n"
               "printing fails, 2 for a usage error.\n")
        .arg(programName, QString::fromStdString(OptionTable::HelpText(PROGRAM_WINDOW)));
}

QString VersionText()
{
    return QStringLiteral("Pelloria %1\n").arg(QLatin1String(PELLORIA_VERSION));
}

} // namespace pelloria
