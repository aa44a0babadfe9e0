// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

// The movie formats, chosen by the file's ending (letter case ignored).
enum class VideoKind { Mp4, WebM, Gif, Mkv };

struct VideoFormat {
    VideoKind Kind;
    std::string_view Ending;
    // The libavformat muxer's short name.
    std::string_view Muxer;

    // nullopt for none; the runner's --video takes only names that have one.
    static std::optional<VideoFormat> FromPath(const std::string& path);
};

} // namespace pelloria
