// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// Syncs the folder that holds `path`, so that a file just renamed or made there
// is still there after a power cut. Returns 0, or -1 with errno set. A file
// system that cannot sync a folder counts as done.
int SyncFolderOf(const std::string& path);

} // namespace pelloria
