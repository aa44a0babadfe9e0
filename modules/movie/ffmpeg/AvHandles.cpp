// SPDX-License-Identifier: MIT
#include "modules/movie/ffmpeg/AvHandles.h"

extern "C" {
#include <libavutil/error.h>
}

#include <array>

namespace pelloria {

// Turns an FFmpeg error code into text, falling back to the bare number when av_strerror has no
// description for it.
std::string AvErrorText(int code)
{
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    if (av_strerror(code, text.data(), text.size()) < 0) {
        return "error " + std::to_string(code);
    }
    return text.data();
}

} // namespace pelloria
