// SPDX-License-Identifier: MIT
#pragma once

#include "shell/commandline/WindowRunOptions.h"

#include <QString>
#include <QStringList>

namespace pelloria {

// What the command line asks the program to do at start-up.
struct CommandLineInfo {
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo, ShowHelp, ShowVersion, UsageError };

    Command ShellCommand = FileNew;
    QString FileName;
    QString PrinterName;
    QString DriverName;
    QString PortName;
    QString Error;
    // Only with FileNew and FileOpen; a print job follows the locale's language.
    WindowRunOptions Replay;
};

// Reads the arguments that follow the program's name:
//   (nothing)                          a new document
//   FILE                               open FILE
//   /p FILE, -p FILE                   print FILE on the default printer, end
//   /pt FILE PRINTER [DRIVER [PORT]]   print FILE on PRINTER, end; -pt likewise
//   --help, -h; --version, -v
//   the replay options of the option table, --lang among them, with a new or
//   opened document
// "/p" and "/pt" are switches only as whole arguments, so absolute paths stay
// file names. Anything else is a usage error whose text says what is wrong.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

QString CommandLineHelp(const QString& programName);
QString VersionText();

} // namespace pelloria
