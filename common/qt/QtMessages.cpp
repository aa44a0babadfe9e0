// SPDX-License-Identifier: MIT
#include "QtMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace pelloria {

namespace {

// Stores what a fatal Qt message should lead to and installs the handler that acts on it.
// SilenceQtMessages fills the one shared instance under its lock, and Handle reads it when Qt
// reports a message.
struct Settings {
    std::mutex Lock;
    std::string Program;
    std::string StartFailure;
    int Status = 1;
    QtFatalEnd End;
};

Settings& Shared()
{
    static auto* settings = new Settings();
    return *settings;
}

void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        return;
    }
    Settings& settings = Shared();
    std::unique_lock guard(settings.Lock);
    // Any text mentioning "platform plugin" is replaced by StartFailure; otherwise only the first
    // line is kept.
    const std::string line = settings.Program + ": " +
                             (message.contains(QLatin1String("platform plugin"))
                                  ? settings.StartFailure
                                  : message.section(QLatin1Char('\n'), 0, 0).toStdString());
    if (settings.End) {
        // Copied so that the lock can be released first: a Qt message raised inside the callback
        // would otherwise block on this non-recursive mutex.
        const QtFatalEnd end = settings.End;
        const int status = settings.Status;
        guard.unlock();
        end(line, status);
    }
    std::fputs((line + "\n").c_str(), stderr);
    // _Exit need not flush streams, so this is done by hand.
    std::fflush(stderr);
    std::_Exit(settings.Status);
}

} // namespace

void SilenceQtMessages(std::string program, std::string startFailure, int status, QtFatalEnd end)
{
    Settings& settings = Shared();
    {
        const std::lock_guard guard(settings.Lock);
        settings.Program = std::move(program);
        settings.StartFailure = std::move(startFailure);
        settings.Status = status;
        settings.End = std::move(end);
    }
    qInstallMessageHandler(Handle);
}

} // namespace pelloria
