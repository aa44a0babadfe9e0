// SPDX-License-Identifier: MIT
#include "qtmessages/QtMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pelloria {

namespace {

// Installs a Qt message handler that drops ordinary messages and turns a fatal one into a single
// line and the end of the program. The handler is a plain function without a user pointer, so what
// SilenceQtMessages is given reaches it through one shared Settings object, guarded by its lock.
// Platform warnings arrive before the fatal message, so the first is stored in case the final line
// needs it.
struct Settings {
    std::mutex Lock;
    std::string Program;
    std::string StartFailure;
    bool WithReason = false;
    int Status = 1;
    QtFatalEnd End;
    // The display platform's first warning, which says why it could not start.
    std::string PlatformReason;
};

Settings& Shared()
{
    // The object is never deleted, so a message sent while static objects are destroyed still
    // finds it.
    static auto* settings = new Settings();
    return *settings;
}

std::string FirstLine(const QString& message)
{
    return message.section(QLatin1Char('\n'), 0, 0).toStdString();
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Settings& settings = Shared();
    std::unique_lock guard(settings.Lock);
    if (type != QtFatalMsg) {
        // qt.qpa.plugin only says that the plugin failed, which the line says already.
        if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0 &&
            std::strcmp(context.category, "qt.qpa.plugin") != 0) {
            if (settings.PlatformReason.empty()) {
                settings.PlatformReason = FirstLine(message);
            }
        }
        return;
    }
    std::string line = settings.Program + ": ";
    // The kind of failure is told by Qt's wording alone; a fatal message without this phrase is
    // shown by its own first line.
    if (message.contains(QLatin1String("platform plugin"))) {
        line += settings.StartFailure;
        if (settings.WithReason && !settings.PlatformReason.empty()) {
            line += " (" + settings.PlatformReason + ")";
        }
    } else {
        line += FirstLine(message);
    }
    if (settings.End) {
        // The values are copied and the lock released before the call because the mutex is not
        // recursive: a Qt message sent from within the callback would otherwise deadlock in this
        // handler.
        const QtFatalEnd end = settings.End;
        const int status = settings.Status;
        guard.unlock();
        end(line, status);
    }
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
    // _Exit runs no destructors or atexit handlers and need not flush streams, hence the fflush
    // before it.
    std::_Exit(settings.Status);
}

} // namespace

void SilenceQtMessages(std::string program, std::string startFailure, int status, QtFatalEnd end,
                       bool withReason)
{
    Settings& settings = Shared();
    {
        const std::lock_guard guard(settings.Lock);
        settings.Program = std::move(program);
        settings.StartFailure = std::move(startFailure);
        settings.WithReason = withReason;
        settings.Status = status;
        settings.End = std::move(end);
    }
    // Installed last, so that the first message handled already finds the settings filled in.
    qInstallMessageHandler(Handle);
}

} // namespace pelloria
