#pragma once

#include "SimApp.h"
#include "Version.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pelloria::test {

struct CliResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the runner in-process, in a fresh directory, and reads what it wrote.
class CliFixture : public ::testing::Test {
protected:
    CliResult Run(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        SimApp app(out, err, false);
        CliResult result;
        result.Status = app.Run(args);
        result.Out = out.str();
        result.Err = err.str();
        return result;
    }

    std::string PathOf(const std::string& name) const
    {
        return Dir.filePath(QString::fromStdString(name)).toStdString();
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QStringList Entries() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir Dir;
};

std::vector<std::string> Lines(const std::string& text);

} // namespace pelloria::test
