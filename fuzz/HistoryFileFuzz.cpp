// SPDX-License-Identifier: MIT
// A history as --resume reads it, from a file: the input of the `history` target,
// written to a real file and read through its path. The file must read as the same
// text read from memory does.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "base/CliError.h"
#include "formats/HistoryReader.h"

#include <cstdint>

namespace {

bool Same(const pelloria::PopulationStatistics& a, const pelloria::PopulationStatistics& b)
{
    return a.Final == b.Final && a.Min == b.Min && a.Max == b.Max && a.Sum == b.Sum &&
           a.Samples == b.Samples && a.FirstExtinctStep == b.FirstExtinctStep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    static const ScratchFolder folder;
    const FuzzInput input(data, size);
    const auto given = input.NumberAndRest();
    if (!given) {
        return 0;
    }
    const auto& [steps, text] = *given;
    RunConfig config;
    config.Steps = steps;
    const std::string path = folder.Write("history.csv", text);
    std::optional<RunStatistics> fromFile;
    try {
        fromFile = HistoryReader::Read(path, config);
    } catch (const CliError& error) {
        FuzzInput::CheckMessage(error.what());
        FuzzInput::Expect(false, "a regular file is read, not refused");
    }
    const std::optional<RunStatistics> fromMemory = HistoryReader::Parse(text, config);
    FuzzInput::Expect(fromFile.has_value() == fromMemory.has_value(),
                      "the file is taken exactly when its text is");
    if (fromFile) {
        FuzzInput::Expect(Same(fromFile->PBowls, fromMemory->PBowls) &&
                              Same(fromFile->CBowls, fromMemory->CBowls),
                          "the file and its text give the same statistics");
    }
    return 0;
}
