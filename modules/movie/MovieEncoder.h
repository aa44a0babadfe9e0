// SPDX-License-Identifier: MIT
#pragma once

#include "modules/movie/VideoFormat.h"

#include <cstdint>
#include <string>

namespace pelloria {

// What a movie is made of: its format, the file that receives it, the size of its
// pictures and its rate as a fraction of frames per second.
struct MovieSpec {
    VideoKind Kind;
    std::string Ending;
    std::string Muxer;
    std::string Path;
    int Width;
    int Height;
    int RateNumerator;
    int RateDenominator;
};

// A movie being encoded: pictures in, the file out. The movie module makes it, so
// that only movies load FFmpeg. Failures throw std::runtime_error with the
// reason alone; the caller names the output.
class MovieEncoder {
public:
    // Bytes that may be read past a picture's last row.
    static constexpr std::size_t InputPadding = 64;

    virtual ~MovieEncoder() = default;
    // A picture of RGB pixels, three bytes each, `stride` bytes a row.
    virtual void Add(const std::uint8_t* rgb, int stride) = 0;
    // Flushes the encoder and finishes the file.
    virtual void Finish() = 0;
};

} // namespace pelloria
