// SPDX-License-Identifier: MIT
#include "modules/movie/ffmpeg/VideoEncoder.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <stdexcept>

namespace pelloria {

namespace {

// Encodes RGB pictures by choosing a codec and pixel format for the movie's kind, converting each
// picture into one reused frame and passing the resulting packets to the container file. The
// constructor opens the encoder before it starts the file, because the stream copies its
// parameters from the opened encoder. Add then converts, numbers and sends each picture, and
// Finish drains the encoder before closing the file. Failures are thrown as std::runtime_error.
struct CodecChoice {
    const AVCodec* Codec;
    AVPixelFormat PixelFormat;
};

// The codec is null when the FFmpeg in use was built without it, which OpenEncoder checks.
CodecChoice ChooseCodec(VideoKind kind)
{
    switch (kind) {
    case VideoKind::Mp4:
        return {avcodec_find_encoder_by_name("libx264"), AV_PIX_FMT_YUV420P};
    case VideoKind::WebM:
        return {avcodec_find_encoder_by_name("libvpx-vp9"), AV_PIX_FMT_YUV420P};
    case VideoKind::Gif:
        return {avcodec_find_encoder(AV_CODEC_ID_GIF), AV_PIX_FMT_PAL8};
    case VideoKind::Mkv:
        break;
    }
    return {avcodec_find_encoder(AV_CODEC_ID_FFV1), AV_PIX_FMT_0RGB32};
}

// Settings chosen for speed at a quality where the thin lines of the picture stay
// sharp. The H.264 encoder keeps no frames back (zerolatency), which also keeps
// memory low.
AvDictionary EncoderOptions(VideoKind kind)
{
    AvDictionary options;
    switch (kind) {
    case VideoKind::Mp4:
        options.Set("preset", "veryfast");
        options.Set("tune", "zerolatency");
        options.Set("crf", "20");
        break;
    case VideoKind::WebM:
        options.Set("deadline", "realtime");
        options.Set("cpu-used", "8");
        options.Set("crf", "30");
        options.Set("row-mt", "1");
        break;
    case VideoKind::Gif:
        break;
    case VideoKind::Mkv:
        options.Set("level", "3");
        // Adds a checksum to each slice, which needs the FFV1 version chosen above.
        options.Set("slicecrc", "1");
        break;
    }
    return options;
}

AvDictionary MuxerOptions(VideoKind kind)
{
    AvDictionary options;
    if (kind == VideoKind::Mp4) {
        // The muxer moves the index when the trailer is written, so Close does this extra work.
        options.Set("movflags", "+faststart");
    }
    return options;
}

} // namespace

void VideoEncoder::EncodedSize(VideoKind kind, int& width, int& height)
{
    if (kind == VideoKind::Mp4 || kind == VideoKind::WebM) {
        // Clearing the lowest bit rounds down to even: 641 becomes 640, and 640 stays.
        width &= ~1;
        height &= ~1;
    }
}

// File can already fail while the members declared after it are not yet built; its callback is
// usable then because Fail touches no member.
VideoEncoder::VideoEncoder(const MovieSpec& spec)
    : Kind(spec.Kind), Ending(spec.Ending), Width(spec.Width), Height(spec.Height),
      File(spec.Muxer.c_str(), spec.Path, [this](const std::string& reason) { Fail(reason); })
{
    // Errors reach the user as one line, not as libav's log.
    av_log_set_level(AV_LOG_QUIET);
    static_assert(MovieEncoder::InputPadding >= AV_INPUT_BUFFER_PADDING_SIZE);
    const AVRational frameRate{spec.RateNumerator, spec.RateDenominator};
    // Shrinks the stored size before anything uses it. Convert then leaves out the odd column or
    // row, while the stride stays the caller's.
    EncodedSize(Kind, Width, Height);
    OpenEncoder(Width, Height, frameRate);
    File.Start(*Encoder, frameRate, MuxerOptions(Kind));
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::Fail(const std::string& reason) const
{
    throw std::runtime_error(reason);
}

void VideoEncoder::Check(int result) const
{
    if (result < 0) {
        Fail(AvErrorText(result));
    }
}

void VideoEncoder::OpenEncoder(int width, int height, AVRational frameRate)
{
    const CodecChoice choice = ChooseCodec(Kind);
    if (choice.Codec == nullptr) {
        Fail("this FFmpeg has no encoder for " + Ending + " files");
    }
    Encoder.reset(avcodec_alloc_context3(choice.Codec));
    Frame.reset(av_frame_alloc());
    Packet.reset(av_packet_alloc());
    if (!Encoder || !Frame || !Packet) {
        Fail(AvErrorText(AVERROR(ENOMEM)));
    }
    Encoder->width = width;
    Encoder->height = height;
    Encoder->pix_fmt = choice.PixelFormat;
    // One tick lasts one frame, for example 3/50 of a second at 50/3 frames per second, so
    // timestamps can simply count frames.
    Encoder->time_base = av_inv_q(frameRate);
    Encoder->framerate = frameRate;
    // Zero lets FFmpeg choose the number of threads.
    Encoder->thread_count = 0;
    if (choice.PixelFormat == AV_PIX_FMT_YUV420P) {
        // These tags match what swscale produces by default, so that players convert the colours
        // back the same way.
        Encoder->color_range = AVCOL_RANGE_MPEG;
        Encoder->colorspace = AVCOL_SPC_SMPTE170M;
        // With libvpx, crf means constant quality only when the bit rate is 0.
        Encoder->bit_rate = 0;
    }
    // Some containers, such as MP4, keep the codec's headers once for the whole file. The flag
    // must be set before the encoder is opened.
    if (File.NeedsGlobalHeader()) {
        Encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AvDictionary options = EncoderOptions(Kind);
    Check(avcodec_open2(Encoder.get(), choice.Codec, options.Address()));

    Frame->format = choice.PixelFormat;
    Frame->width = width;
    Frame->height = height;
    // Allocates from the format and size set just above, so those must come first.
    Check(av_frame_get_buffer(Frame.get(), 0));

    if (choice.PixelFormat == AV_PIX_FMT_YUV420P) {
        // Both sizes are the same, so the pictures are converted but not scaled.
        Scaler.reset(sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!Scaler) {
            Fail("cannot convert the pictures to yuv420p");
        }
    } else if (choice.PixelFormat == AV_PIX_FMT_PAL8) {
        Palette = std::make_unique<GifPalette>();
    }
}

void VideoEncoder::Convert(const std::uint8_t* pixels, int stride)
{
    if (Scaler) {
        const std::uint8_t* const source[1] = {pixels};
        const int sourceStride[1] = {stride};
        sws_scale(Scaler.get(), source, sourceStride, 0, Height, Frame->data, Frame->linesize);
    } else if (Palette) {
        Palette->Map(pixels, stride, Width, Height, Frame->data[0], Frame->linesize[0]);
        // The palette travels with every frame, as Map may just have added colours to it.
        std::memcpy(Frame->data[1], Palette->Colours().data(), AVPALETTE_SIZE);
    } else {
        // FFV1 takes 0xffRRGGBB words.
        for (int y = 0; y < Height; ++y) {
            const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            std::uint8_t* out =
                Frame->data[0] + static_cast<std::ptrdiff_t>(y) * Frame->linesize[0];
            for (int x = 0; x < Width; ++x, in += 3) {
                const std::uint32_t word =
                    0xff000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
                // Stores the word in the machine's byte order, as AV_PIX_FMT_0RGB32 expects.
                std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &word, sizeof word);
            }
        }
    }
}

void VideoEncoder::Add(const std::uint8_t* pixels, int stride)
{
    // The encoder may still hold the previous picture's buffer. This gives the frame a new one in
    // that case, so that Convert does not overwrite a picture in use.
    Check(av_frame_make_writable(Frame.get()));
    Convert(pixels, stride);
    Frame->pts = NextPts++;
    Send(Frame.get());
}

void VideoEncoder::Send(const AVFrame* frame)
{
    Check(avcodec_send_frame(Encoder.get(), frame));
    while (true) {
        const int result = avcodec_receive_packet(Encoder.get(), Packet.get());
        // One picture may yield no packet or several. EAGAIN means that the encoder wants more
        // input, and EOF that it is drained.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            return;
        }
        Check(result);
        File.Write(*Packet, Encoder->time_base);
        av_packet_unref(Packet.get());
    }
}

void VideoEncoder::Finish()
{
    // A null frame makes the encoder give out the packets it still holds, which must be in the
    // file before the trailer.
    Send(nullptr);
    File.Close();
}

} // namespace pelloria
