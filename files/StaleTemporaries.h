// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace pelloria {

// What a killed run left in `folder` of the outputs named `fileNames` (names
// without a folder): their temporaries, as TemporarySibling names them, and as
// earlier versions named them (NAME.XXXXXX). Removes them, a folder with what is
// in it, and returns how many it removed. Only the given names' temporaries are
// touched, so a run may call it on a folder that another run is writing other
// outputs into. A folder that cannot be read counts as having none.
std::size_t RemoveStaleTemporaries(const std::string& folder,
                                   const std::vector<std::string>& fileNames);

} // namespace pelloria
