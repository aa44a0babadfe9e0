// SPDX-License-Identifier: MIT
// The parts that --merge reads, from files: the input of the `sweep-parts` target,
// each part written to a real file and merged through the paths. The files must
// merge, or be refused, as the same texts in memory are.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "base/CliError.h"
#include "sweep/PartMerger.h"

#include <cstdint>

namespace {

// The summary, or the message of the refusal after "!".
template <typename Parts> std::string Outcome(const Parts& parts)
{
    try {
        return pelloria::PartMerger::Merge(parts);
    } catch (const pelloria::CliError& error) {
        pelloria::FuzzInput::CheckMessage(error.what());
        return std::string("!") + error.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    static const ScratchFolder folder;
    const FuzzInput input(data, size);
    std::vector<PartMerger::PartText> texts;
    std::vector<std::string> paths;
    for (std::string& text : input.Split('\0', 16)) {
        paths.push_back(folder.Write("part-" + std::to_string(paths.size()) + ".csv", text));
        texts.push_back({paths.back(), std::move(text)});
    }
    FuzzInput::Expect(Outcome(paths) == Outcome(texts), "files merge as their texts in memory do");
    return 0;
}
