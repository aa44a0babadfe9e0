// SPDX-License-Identifier: MIT
// The parts that --merge reads: the input holds up to 16 of them, each ended by a
// NUL byte.
#include "FuzzInput.h"
#include "base/CliError.h"
#include "sweep/PartMerger.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    const FuzzInput input(data, size);
    std::vector<PartMerger::PartText> parts;
    for (std::string& text : input.Split('\0', 16)) {
        parts.push_back({"part-" + std::to_string(parts.size()) + ".csv", std::move(text)});
    }
    try {
        const std::string summary = PartMerger::Merge(parts);
        FuzzInput::Expect(!summary.empty() && summary.back() == '\n',
                          "a merged summary ends its last line");
    } catch (const CliError& error) {
        FuzzInput::CheckMessage(error.what());
    }
    return 0;
}
