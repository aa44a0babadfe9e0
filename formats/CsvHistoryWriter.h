// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunObserver.h"

#include <array>
#include <string>
#include <string_view>

namespace pelloria {

class OutputFile;

// The population history of one run as CSV: a header "step,pbowls,cbowls", then
// one row per sample.
class CsvHistoryWriter final : public RunObserver {
public:
    static constexpr std::array<std::string_view, 3> Columns{"step", "pbowls", "cbowls"};
    // The header line of Columns, with its line end.
    static const std::string& Header();

    explicit CsvHistoryWriter(OutputFile& output);
    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override;

private:
    void Append(std::int64_t value);

    OutputFile& Output;
    std::string Row;
};

} // namespace pelloria
