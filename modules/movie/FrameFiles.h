// SPDX-License-Identifier: MIT
#pragma once

#include "files/OutputFolder.h"
#include "modules/png/PngLoader.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace pelloria {

// Frames as PNG files frame-000000.png, frame-000001.png, ... in a folder that
// appears whole when committed (OutputFolder), compressed for speed rather than
// size. Write may be called from several threads at once, each with its own index.
// Errors throw CliError naming --frames; the first failure abandons the folder, and
// writes after it do nothing, so that the first is the one reported.
class FrameFiles {
public:
    explicit FrameFiles(const std::string& directory);

    // Opens the folder and loads the PNG module.
    void Open();
    // A picture of RGB pixels, three bytes each, `stride` bytes a row.
    void Write(std::int64_t index, const std::uint8_t* rgb, int width, int height, int stride);
    // The folder, committed with the run's other outputs.
    OutputTarget& Output() { return Directory; }

    static std::string NameOf(std::int64_t index);

private:
    // Writing and abandoning the folder, one thread at a time.
    std::mutex Lock;
    bool Failed = false;
    OutputFolder Directory;
    std::unique_ptr<PngLoader> Encoder;
};

} // namespace pelloria
