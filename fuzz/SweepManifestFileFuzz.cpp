// SPDX-License-Identifier: MIT
// The sweep manifest found in a --csv-dir, as a sweep claims the folder: the input
// of the `sweep-manifest` target written to a real sweep.json. The claim must
// refuse what the check of the text refuses, reuse what it accepts, and otherwise
// leave this sweep's manifest in the folder.
#include "FuzzInput.h"
#include "FuzzManifest.h"
#include "ScratchFolder.h"
#include "base/CliError.h"
#include "formats/SweepManifest.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

std::string Outcome(bool same)
{
    return same ? "same sweep" : "written";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    static const ScratchFolder folder;
    const SweepManifest& manifest = FuzzManifest();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size > SweepManifest::LARGEST) {
        return 0;
    }
    const std::string dir = folder.Path("runs");
    for (const bool resume : {false, true}) {
        const std::string path = folder.Write("runs/sweep.json", text);
        std::string fromFile;
        try {
            fromFile = Outcome(manifest.Claim(dir, resume));
        } catch (const CliError& error) {
            FuzzInput::CheckMessage(error.what());
            fromFile = error.what();
        }
        std::string fromMemory;
        try {
            fromMemory = Outcome(manifest.Matches(text, dir, path, resume));
        } catch (const CliError& error) {
            fromMemory = error.what();
        }
        FuzzInput::Expect(fromFile == fromMemory, "the file is judged as its text is");
        std::ifstream written(path, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(written)),
                              std::istreambuf_iterator<char>());
        FuzzInput::Expect(now == (fromFile == "written" ? manifest.Text() : std::string(text)),
                          "the folder holds this sweep's manifest, or the one it had");
    }
    return 0;
}
