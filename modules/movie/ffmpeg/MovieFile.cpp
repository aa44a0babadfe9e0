// SPDX-License-Identifier: MIT
#include "modules/movie/ffmpeg/MovieFile.h"

namespace pelloria {

// Puts one encoded video stream into a container file through libavformat. Start must come before
// Write, which needs the stream, and Close ends the file; negative results go through Check to the
// failure callback.
MovieFile::MovieFile(const char* muxer, const std::string& path, Failure fail)
    : Fail(std::move(fail)), Path(path)
{
    Check(avformat_alloc_output_context2(&Context, nullptr, muxer, path.c_str()));
}

MovieFile::~MovieFile()
{
    if (Context != nullptr) {
        avio_closep(&Context->pb);
        avformat_free_context(Context);
    }
}

void MovieFile::Check(int result) const
{
    if (result < 0) {
        Fail(AvErrorText(result));
    }
}

bool MovieFile::NeedsGlobalHeader() const
{
    return (Context->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

void MovieFile::Start(const AVCodecContext& encoder, AVRational frameRate, AvDictionary options)
{
    Stream = avformat_new_stream(Context, nullptr);
    if (Stream == nullptr) {
        Fail(AvErrorText(AVERROR(ENOMEM)));
    }
    Check(avcodec_parameters_from_context(Stream->codecpar, &encoder));
    Stream->time_base = encoder.time_base;
    Stream->avg_frame_rate = frameRate;
    Stream->r_frame_rate = frameRate;
    Check(avio_open(&Context->pb, Path.c_str(), AVIO_FLAG_WRITE));
    Check(avformat_write_header(Context, options.Address()));
    HeaderWritten = true;
}

void MovieFile::Write(AVPacket& packet, AVRational encoderTimeBase)
{
    // The muxer may have changed the stream's time base when the header was written, so the
    // encoder's times are converted.
    av_packet_rescale_ts(&packet, encoderTimeBase, Stream->time_base);
    packet.stream_index = Stream->index;
    Check(av_interleaved_write_frame(Context, &packet));
}

void MovieFile::Close()
{
    if (HeaderWritten) {
        Check(av_write_trailer(Context));
        // Keeps a second Close from writing another trailer.
        HeaderWritten = false;
    }
    if (Context->pb != nullptr) {
        avio_flush(Context->pb);
        // Read before avio_closep frees the context, but checked after it, so that a write error
        // still leaves the file closed.
        const int error = Context->pb->error;
        Check(avio_closep(&Context->pb));
        Check(error);
    }
}

} // namespace pelloria
