// SPDX-License-Identifier: MIT
// The window's command line, read without starting a window: one argument per line
// of the input.
#include "FuzzInput.h"
#include "shell/commandline/CommandLineInfo.h"

#include <cstdint>

// Converts the input to Qt strings, parses them and checks that the result agrees with itself: an
// error text goes with UsageError and with no other command, and the two print commands carry no
// replay data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    const FuzzInput input(data, size);
    std::vector<std::string> words = input.Split('\n');
    if (!words.empty() && words.back().empty()) {
        words.pop_back();
    }
    QStringList arguments;
    // The bytes are decoded as UTF-8 here, so the parser gets QStrings whatever the input held.
    for (const std::string& word : words) {
        arguments.append(QString::fromStdString(word));
    }
    const CommandLineInfo info = ParseCommandLine(arguments);
    // Bad arguments are reported through ShellCommand and Error, so there is no CliError to catch
    // here.
    if (info.ShellCommand == CommandLineInfo::UsageError) {
        FuzzInput::CheckMessage(info.Error.toStdString());
    } else {
        FuzzInput::Expect(info.Error.isEmpty(), "only a usage error has a message");
    }
    if (info.ShellCommand == CommandLineInfo::FilePrint ||
        info.ShellCommand == CommandLineInfo::FilePrintTo) {
        FuzzInput::Expect(!info.Replay.ClockStart && info.Replay.Settings.empty(),
                          "a print job replays nothing");
    }
    return 0;
}
