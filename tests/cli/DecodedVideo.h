// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace pelloria::test {

// A movie decoded back with libavformat and libavcodec: every frame as a
// Format_RGB32 picture, and the stream's frame rate. Throws std::runtime_error if
// the file cannot be read.
struct DecodedVideo {
    std::vector<QImage> Frames;
    double FramesPerSecond = 0;
    std::string Codec;

    static DecodedVideo Read(const std::string& path);
};

// Peak signal-to-noise ratio of two pictures of equal size over R, G and B, in dB.
double Psnr(const QImage& a, const QImage& b);

} // namespace pelloria::test
