// SPDX-License-Identifier: MIT
#pragma once

namespace pelloria {

// Opens /dev/null on each standard descriptor (0, 1, 2) that is closed: for
// writing on 0, for reading on 1 and 2. No file the program opens can then take
// a standard descriptor's number, and a write to a closed standard output fails
// (with "Bad file descriptor") instead of landing in some other file.
void ReserveStandardStreams();

} // namespace pelloria
