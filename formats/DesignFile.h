// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelloria {

class LineReader;

// A design made elsewhere: a CSV file whose header names settings and whose rows
// give their values, one row per design row. Other tools' ways of writing it are
// taken: a byte-order mark before the header, fields in double quotes (R quotes
// its names), '_' for '-' in a name (pbowl_limit), and whole numbers written as
// 40.0 or 4e1 (numpy, pandas and SALib write floats). Each setting's Lo and Hi are
// the least and greatest value its column holds. Refuses with CliError naming
// --design a file that cannot be read or is not a regular file, a line longer than
// any row can be or holding a NUL, a field quoted amiss, an unknown or repeated
// column, a row of the wrong length, and a value that is not one the setting
// accepts, a fraction among them. Read line by line: what is held is the design.
class DesignFile {
public:
    // The design of the file at `path`, run `replicates` times each row.
    static Design Read(const std::string& path, std::int64_t replicates);
    // The same with the file's text already read, and at most `maxRows` rows; `why`,
    // when given, says where the limit comes from.
    static Design Parse(const std::string& path, std::string_view text, std::int64_t maxRows,
                        const std::string& why = "");
    // The most rows a design run `replicates` times may have, and why.
    static std::int64_t MaxRows(std::int64_t replicates);
    static std::string RowLimit(std::int64_t replicates);

private:
    static Design Take(const std::string& path, LineReader& lines, std::int64_t maxRows,
                       const std::string& why);
};

} // namespace pelloria
