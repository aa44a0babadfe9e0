// SPDX-License-Identifier: MIT
#pragma once

#include "modules/movie/MovieEncoder.h"
#include "modules/movie/ffmpeg/AvHandles.h"
#include "modules/movie/ffmpeg/GifPalette.h"
#include "modules/movie/ffmpeg/MovieFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pelloria {

// Encodes pictures of one size into a movie file: .mp4 as H.264 yuv420p with the
// index at the front, .webm as VP9 yuv420p, .gif with a palette made from the
// pictures, .mkv as lossless FFV1 RGB. Pictures are RGB, three bytes a pixel. yuv420p needs an even
// size, so an odd width or height loses its last column or row there. It writes the file `output`
// stages, which the owner commits; errors go through the output's Fail.
class VideoEncoder final : public MovieEncoder {
public:
    explicit VideoEncoder(const MovieSpec& spec);
    ~VideoEncoder() override;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    void Add(const std::uint8_t* pixels, int stride) override;
    void Finish() override;

    // The size the encoder uses for a picture of this size.
    static void EncodedSize(VideoKind kind, int& width, int& height);

private:
    [[noreturn]] void Fail(const std::string& reason) const;
    void Check(int result) const;
    void OpenEncoder(int width, int height, AVRational frameRate);
    void Convert(const std::uint8_t* pixels, int stride);
    void Send(const AVFrame* frame);

    VideoKind Kind;
    std::string Ending;
    int Width;
    int Height;
    MovieFile File;
    AvCodecContextPtr Encoder;
    SwsContextPtr Scaler;
    AvFramePtr Frame;
    AvPacketPtr Packet;
    std::unique_ptr<GifPalette> Palette;
    std::int64_t NextPts = 0;
};

} // namespace pelloria
