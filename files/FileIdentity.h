// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// What decides whether two paths name one file: the device and inode of a file
// that exists, the canonical path where one that does not exist yet will be made
// (OutputTarget::LinkEnd). "-" stands for standard output.
struct FileIdentity {
    std::string Key;
    // An existing device or pipe: what is written to it is never replaced, so
    // several outputs may share it.
    bool Shareable = false;

    static FileIdentity Of(const std::string& path);

    // Whether outputs written to `a` and `b` would overwrite each other.
    static bool Clash(const FileIdentity& a, const FileIdentity& b)
    {
        return a.Key == b.Key && !a.Shareable;
    }
};

} // namespace pelloria
