// SPDX-License-Identifier: MIT
// The sweep manifest (sweep.json) found in a --csv-dir, checked against one sweep:
// the one FuzzManifest describes.
#include "FuzzInput.h"
#include "FuzzManifest.h"
#include "base/CliError.h"
#include "formats/SweepManifest.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    const SweepManifest& manifest = FuzzManifest();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool resume : {false, true}) {
        try {
            manifest.Matches(text, "runs", "runs/sweep.json", resume);
        } catch (const CliError& error) {
            FuzzInput::CheckMessage(error.what());
        }
    }
    return 0;
}
