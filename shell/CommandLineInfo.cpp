#include "CommandLineInfo.h"

#include <QCommandLineParser>

#ifndef PELLORIA_VERSION
#error "PELLORIA_VERSION comes from the build: the project version"
#endif

namespace pelloria {

namespace {

CommandLineInfo Failure(const QString& error)
{
    CommandLineInfo info;
    info.ShellCommand = CommandLineInfo::UsageError;
    info.Error = error;
    return info;
}

} // namespace

CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    QStringList normalised{QStringLiteral("pelloria")};
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("/p"), Qt::CaseInsensitive) == 0) {
            normalised.append(QStringLiteral("-p"));
        } else if (argument.compare(QLatin1String("/pt"), Qt::CaseInsensitive) == 0) {
            normalised.append(QStringLiteral("-pt"));
        } else {
            normalised.append(argument);
        }
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption print(QStringList{QStringLiteral("p"), QStringLiteral("P")});
    const QCommandLineOption printTo(QStringList{QStringLiteral("pt"), QStringLiteral("PT")});
    parser.addOptions({help, version, print, printTo});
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
    if (parser.isSet(printTo)) {
        if (files.size() < 2 || files.size() > 4) {
            return Failure(QStringLiteral("/pt needs a file and a printer."));
        }
        info.ShellCommand = CommandLineInfo::FilePrintTo;
        info.FileName = files[0];
        info.PrinterName = files[1];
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
    if (files.size() > 1) {
        return Failure(QStringLiteral("Only one file can be opened."));
    }
    if (files.size() == 1) {
        info.ShellCommand = CommandLineInfo::FileOpen;
        info.FileName = files[0];
    }
    return info;
}

QString CommandLineHelp(const QString& programName)
{
    return QStringLiteral("Usage: %1 [FILE]\n"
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
                          "Exit status: 0 on success, 1 when a file cannot be opened or\n"
                          "printing fails, 2 for a usage error.\n")
        .arg(programName);
}

QString VersionText()
{
    return QStringLiteral("Pelloria %1\n").arg(QLatin1String(PELLORIA_VERSION));
}

} // namespace pelloria
