// SPDX-License-Identifier: MIT
#include "DecodedVideo.h"

#include "modules/movie/ffmpeg/AvHandles.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace pelloria::test {

namespace {

// Libav's calls report failure as a negative code, so zero and positive results pass. That lets
// Read hand it the stream index as well as plain status codes.
void Check(int result, const char* what)
{
    if (result < 0) {
        throw std::runtime_error(std::string(what) + ": " + AvErrorText(result));
    }
}

// Converts through a frame of libav's own, whose rows are padded for the SIMD
// code of swscale; a QImage's are not.
QImage ToImage(const AVFrame& frame, SwsContextPtr& converter)
{
    // sws_getCachedContext either returns the context it is given or frees it and makes another,
    // so the pointer must give up ownership first, or the old context would be freed twice. With
    // none yet, it makes the first.
    converter.reset(sws_getCachedContext(
        converter.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
        frame.width, frame.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    const AvFramePtr rgb(av_frame_alloc());
    if (!converter || !rgb) {
        throw std::runtime_error("no conversion to RGB");
    }
    // av_frame_get_buffer sizes the rows from these three fields, so they are set before it.
    rgb->format = AV_PIX_FMT_RGB32;
    rgb->width = frame.width;
    rgb->height = frame.height;
    Check(av_frame_get_buffer(rgb.get(), 0), "frame");
    sws_scale(converter.get(), frame.data, frame.linesize, 0, frame.height, rgb->data,
              rgb->linesize);
    QImage image(frame.width, frame.height, QImage::Format_RGB32);
    // Rows go one by one because linesize may exceed width * 4: a 10-pixel row copies 40 bytes,
    // whatever padding follows.
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(image.scanLine(y),
                    rgb->data[0] + static_cast<std::ptrdiff_t>(y) * rgb->linesize[0],
                    static_cast<std::size_t>(frame.width) * 4);
    }
    return image;
}

} // namespace

DecodedVideo DecodedVideo::Read(const std::string& path)
{
    AVFormatContext* opened = nullptr;
    Check(avformat_open_input(&opened, path.c_str(), nullptr, nullptr), "open");
    // Ownership starts only after the check, since a failed open leaves no context to close.
    const AvInputPtr input(opened);
    Check(avformat_find_stream_info(input.get(), nullptr), "stream info");
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    Check(index, "video stream");
    const AVStream& stream = *input->streams[index];

    const AvCodecContextPtr decoder(avcodec_alloc_context3(codec));
    Check(avcodec_parameters_to_context(decoder.get(), stream.codecpar), "parameters");
    Check(avcodec_open2(decoder.get(), codec, nullptr), "decoder");

    DecodedVideo video;
    video.Codec = codec->name;
    // The average rate can be unknown, with a numerator of 0; then the stream's base rate stands
    // in.
    video.FramesPerSecond =
        av_q2d(stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate);
    const AvPacketPtr packet(av_packet_alloc());
    const AvFramePtr frame(av_frame_alloc());
    SwsContextPtr converter;
    // Takes out every frame that is ready, since one packet may yield none or several. Any
    // negative result ends the loop.
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            video.Frames.push_back(ToImage(*frame, converter));
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index) {
            Check(avcodec_send_packet(decoder.get(), packet.get()), "decode");
            receive();
        }
        // Packets of other streams hold a reference too, so each is released before the next read.
        av_packet_unref(packet.get());
    }
    // A null packet makes the decoder give up the frames it still holds back, such as those
    // waiting for reordering; without it the last ones would be missing.
    Check(avcodec_send_packet(decoder.get(), nullptr), "flush");
    receive();
    return video;
}

// Pictures that differ by 1 in every channel have a mean of 1 and give 10 * log10(65025), about
// 48.1 dB.
double Psnr(const QImage& a, const QImage& b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int shift : {16, 8, 0}) {
                const double d = static_cast<double>((rowA[x] >> shift) & 0xff) -
                                 static_cast<double>((rowB[x] >> shift) & 0xff);
                squares += d * d;
            }
        }
    }
    const double mean = squares / (3.0 * a.width() * a.height());
    // Equal pictures would divide by zero, so they give infinity, which passes any lower bound.
    return mean == 0 ? std::numeric_limits<double>::infinity()
                     : 10 * std::log10(255.0 * 255.0 / mean);
}

} // namespace pelloria::test
