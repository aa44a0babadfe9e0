// SPDX-License-Identifier: MIT
#include "files/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace pelloria {
namespace {

// Clash is asked about pairs of identities that Of makes from paths alone, so most cases hold two
// spellings of one place, and the last ones hold pairs that must stay apart.
TEST(FileIdentity, OneFileUnderEverySpelling)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    QFile file(dir.filePath("same"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link's target is relative, so it resolves from the folder holding the link, not from the
    // working folder.
    ASSERT_EQ(::symlink("same", (root + "/link").c_str()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));

    const auto same = [](const std::string& a, const std::string& b) {
        return FileIdentity::Clash(FileIdentity::Of(a), FileIdentity::Of(b));
    };
    EXPECT_TRUE(same(root + "/same", root + "/link"));
    EXPECT_TRUE(same(root + "/same", root + "/sub/../same"));
    EXPECT_TRUE(same(root + "/new", root + "/sub/../new")) << "a file yet to be made";
    EXPECT_TRUE(same(root + "/new-dir/", root + "/new-dir"));
    // No link-to-new is made here, so even the parent folder is missing.
    EXPECT_TRUE(same(root + "/link-to-new/x", root + "/link-to-new/./x"));
    // symlink succeeds although sub/made-later does not exist.
    ASSERT_EQ(::symlink("sub/made-later", (root + "/dangling").c_str()), 0);
    EXPECT_TRUE(same(root + "/dangling", root + "/sub/made-later"))
        << "a link to a file yet to be made";
    EXPECT_FALSE(same(root + "/same", root + "/other"));
    EXPECT_FALSE(same(root + "/sub", root + "/sub/same"));
    // A device takes every output written to it: sharing it loses nothing.
    EXPECT_FALSE(same("/dev/null", "/dev/null"));
}

} // namespace
} // namespace pelloria
