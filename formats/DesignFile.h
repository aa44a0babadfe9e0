// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"

#include <string>

namespace pelloria {

// A design made elsewhere: a CSV file whose header names settings and whose rows
// give their values, one row per design row. Each setting's Lo and Hi are the
// least and greatest value its column holds. Refuses with CliError naming
// --design a file that cannot be read, an unknown or repeated column, a row of
// the wrong length, and a value that is not one the setting accepts.
class DesignFile {
public:
    static Design Read(const std::string& path, std::int64_t maxRows);
    // The same with the file's text already read.
    static Design Parse(const std::string& path, const std::string& text, std::int64_t maxRows);
};

} // namespace pelloria
