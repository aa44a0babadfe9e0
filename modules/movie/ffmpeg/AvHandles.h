// SPDX-License-Identifier: MIT
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>
#include <type_traits>

namespace pelloria {

// Frees with either kind of FFmpeg free function: the one that takes the object
// and the one that takes its address and clears it.
template <auto Free> struct AvDeleter {
    template <typename T> void operator()(T* object) const
    {
        if constexpr (std::is_invocable_v<decltype(Free), T**>) {
            Free(&object);
        } else {
            Free(object);
        }
    }
};

using AvFramePtr = std::unique_ptr<AVFrame, AvDeleter<&av_frame_free>>;
using AvPacketPtr = std::unique_ptr<AVPacket, AvDeleter<&av_packet_free>>;
using AvCodecContextPtr = std::unique_ptr<AVCodecContext, AvDeleter<&avcodec_free_context>>;
using SwsContextPtr = std::unique_ptr<SwsContext, AvDeleter<&sws_freeContext>>;
using AvInputPtr = std::unique_ptr<AVFormatContext, AvDeleter<&avformat_close_input>>;

// Options handed to an FFmpeg call, which takes out the ones it used.
class AvDictionary {
public:
    AvDictionary() = default;
    ~AvDictionary() { av_dict_free(&Entries); }
    AvDictionary(AvDictionary&& other) noexcept : Entries(other.Entries)
    {
        other.Entries = nullptr;
    }
    AvDictionary& operator=(AvDictionary&& other) noexcept
    {
        std::swap(Entries, other.Entries);
        return *this;
    }
    AvDictionary(const AvDictionary&) = delete;
    AvDictionary& operator=(const AvDictionary&) = delete;

    void Set(const char* key, const char* value) { av_dict_set(&Entries, key, value, 0); }
    AVDictionary** Address() { return &Entries; }

private:
    AVDictionary* Entries = nullptr;
};

// The text of an FFmpeg error code, e.g. "Permission denied".
std::string AvErrorText(int code);

} // namespace pelloria
