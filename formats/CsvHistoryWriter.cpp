// SPDX-License-Identifier: MIT
#include "formats/CsvHistoryWriter.h"

#include "files/OutputFile.h"

#include <array>
#include <charconv>

namespace pelloria {

// Turns each sample of a run into one CSV line and hands it to Output at once. The constructor
// writes the header, so it precedes every row, and Row is cleared and refilled for each sample to
// reuse its memory.
const std::string& CsvHistoryWriter::Header()
{
    static const std::string header = [] {
        std::string line;
        for (const std::string_view column : Columns) {
            line.append(line.empty() ? "" : ",").append(column);
        }
        return line + "\n";
    }();
    return header;
}

CsvHistoryWriter::CsvHistoryWriter(OutputFile& output) : Output(output)
{
    Output.Write(Header());
}

void CsvHistoryWriter::OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
{
    Row.clear();
    Append(step);
    Row += ',';
    Append(pbowls);
    Row += ',';
    Append(cbowls);
    Row += '\n';
    Output.Write(Row);
}

void CsvHistoryWriter::Append(std::int64_t value)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    Row.append(digits.data(), result.ptr);
}

} // namespace pelloria
