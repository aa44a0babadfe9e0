// SPDX-License-Identifier: MIT
// A design file as --design reads it, from a file: the input written to a real
// file and read through its path, with the most rows that --runs 2 allows. The
// file must give the design its text in memory gives, or the same one-line refusal.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "base/CliError.h"
#include "formats/DesignFile.h"

#include <cstdint>

namespace {

constexpr std::int64_t REPLICATES = 2;

// The design's ranges and rows, or the message of the refusal after "!".
template <typename ReadDesign> std::string Outcome(ReadDesign read)
{
    try {
        const pelloria::Design design = read();
        std::string out;
        for (const pelloria::VariedSetting& varied : design.Spec.Vary) {
            out += varied.Name + ":" + std::to_string(varied.Lo) + ":" + std::to_string(varied.Hi) +
                   ";";
        }
        for (const std::vector<std::int32_t>& row : design.Values) {
            for (const std::int32_t value : row) {
                out += std::to_string(value) + ",";
            }
            out += "\n";
        }
        return out;
    } catch (const pelloria::CliError& error) {
        pelloria::FuzzInput::CheckMessage(error.what());
        pelloria::FuzzInput::Expect(std::string_view(error.what()).size() < 1024,
                                    "a refusal quotes little of its input");
        return std::string("!") + error.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    static const ScratchFolder folder;
    const FuzzInput input(data, size);
    const std::string path = folder.Write("design.csv", input.All());
    const std::string fromFile = Outcome([&path] { return DesignFile::Read(path, REPLICATES); });
    const std::string fromMemory = Outcome([&path, &input] {
        return DesignFile::Parse(path, input.All(), DesignFile::MaxRows(REPLICATES),
                                 DesignFile::RowLimit(REPLICATES));
    });
    FuzzInput::Expect(fromFile == fromMemory, "the file gives the design its text does");
    return 0;
}
