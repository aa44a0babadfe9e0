// SPDX-License-Identifier: MIT
#include "modules/movie/VideoFormat.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pelloria {

namespace {

// Looks up a movie format by walking a small table of kinds, endings and muxer names and returning
// a copy of the first row whose ending matches the path.
constexpr std::array Formats{
    VideoFormat{VideoKind::Mp4, ".mp4", "mp4"},
    VideoFormat{VideoKind::WebM, ".webm", "webm"},
    VideoFormat{VideoKind::Gif, ".gif", "gif"},
    VideoFormat{VideoKind::Mkv, ".mkv", "matroska"},
};

bool EndsWithIgnoringCase(const std::string& text, std::string_view ending)
{
    // A path shorter than the ending would make the iterator below start before the text.
    if (text.size() < ending.size()) {
        return false;
    }
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          // std::tolower is undefined for negative values, which a plain char can
                          // hold, hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

} // namespace

std::optional<VideoFormat> VideoFormat::FromPath(const std::string& path)
{
    for (const VideoFormat& format : Formats) {
        if (EndsWithIgnoringCase(path, format.Ending)) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace pelloria
