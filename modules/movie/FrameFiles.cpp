// SPDX-License-Identifier: MIT
#include "modules/movie/FrameFiles.h"

#include "modules/png/PngPicture.h"

#include <stdexcept>

#include <cstdio>

namespace pelloria {

// Compresses frames in parallel but writes them to the folder one at a time. Open must come before
// Write, because it creates the encoder. Once a Write has set Failed, the others return without
// touching the folder.
FrameFiles::FrameFiles(const std::string& directory) : Directory("--frames", directory) {}

void FrameFiles::Open()
{
    Directory.Open();
    Encoder = std::make_unique<PngLoader>("--frames");
}

std::string FrameFiles::NameOf(std::int64_t index)
{
    char name[32];
    // Six digits is the least width, so longer indices still fit the buffer.
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(index));
    return name;
}

void FrameFiles::Write(std::int64_t index, const std::uint8_t* rgb, int width, int height,
                       int stride)
{
    std::string png;
    std::string problem;
    // Encoding runs outside the lock; its error is kept and raised under the lock, so that only
    // one failure is reported.
    try {
        png = Encoder->Encode(
            {rgb, width, height, static_cast<std::size_t>(stride), PngCompression::Fast});
    } catch (const std::runtime_error& error) {
        problem = error.what();
    }
    const std::lock_guard lock(Lock);
    if (Failed) {
        return;
    }
    try {
        if (!problem.empty()) {
            Directory.Fail(problem);
        }
        Directory.WriteFile(NameOf(index), png);
    } catch (...) {
        Failed = true;
        throw;
    }
}

} // namespace pelloria
