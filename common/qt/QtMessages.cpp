// SPDX-License-Identifier: MIT
#include "QtMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace pelloria {

namespace {

std::string Program;
std::string StartFailure;

void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        return;
    }
    std::string line = message.contains(QLatin1String("platform plugin"))
                           ? StartFailure
                           : message.section(QLatin1Char('\n'), 0, 0).toStdString();
    line = Program + ": " + line + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void SilenceQtMessages(std::string program, std::string startFailure)
{
    Program = std::move(program);
    StartFailure = std::move(startFailure);
    qInstallMessageHandler(Handle);
}

} // namespace pelloria
