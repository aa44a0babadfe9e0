// SPDX-License-Identifier: MIT
// A history as --resume reads it: the input's first line is the number of steps the
// run asks for, the rest the history's text.
#include "FuzzInput.h"
#include "formats/HistoryReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    const FuzzInput input(data, size);
    const auto given = input.NumberAndRest();
    if (!given) {
        return 0;
    }
    const auto& [steps, text] = *given;
    RunConfig config;
    config.Steps = steps;
    const std::optional<RunStatistics> statistics = HistoryReader::Parse(text, config);
    if (statistics) {
        FuzzInput::Expect(statistics->PBowls.Samples == steps + 1 &&
                              statistics->CBowls.Samples == steps + 1,
                          "a history read holds every step");
        FuzzInput::Expect(statistics->PBowls.Min <= statistics->PBowls.Max &&
                              statistics->CBowls.Min <= statistics->CBowls.Max,
                          "the least count is not above the greatest");
    }
    return 0;
}
