// SPDX-License-Identifier: MIT
#include <QApplication>

#include <gtest/gtest.h>

#include <sstream>

#include "CliFixture.h"
#include "modules/ModuleLibrary.h"

namespace pelloria::test {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace pelloria::test

// One application for the whole process: the PNG output paints icons and text, and
// the charts are widgets' graphics items.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The runner's modules are built beside the runner, not beside the tests.
    pelloria::ModuleLibrary::SearchFirst(PELLORIA_MODULE_FOLDER);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
