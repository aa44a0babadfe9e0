// SPDX-License-Identifier: MIT
#pragma once

#include "ReadFile.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace pelloria::test {

// A test that works in a fresh folder of its own, removed afterwards.
class ScratchDirFixture : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const
    {
        return Dir.filePath(QString::fromStdString(name)).toStdString();
    }

    std::string Read(const std::string& name) const { return ReadFile(PathOf(name)); }

    // Every name in the folder or one inside it, hidden ones, links and special
    // files included.
    QStringList Entries(const std::string& folder = ".") const
    {
        return QDir(QString::fromStdString(PathOf(folder)))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir Dir;
};

} // namespace pelloria::test
