// SPDX-License-Identifier: MIT
#pragma once

#include "modules/movie/ffmpeg/AvHandles.h"

#include <functional>
#include <string>

namespace pelloria {

// The container of a movie with one video stream, written to a named file. The
// trailer is written only by Close and only if the header was written; a file
// that is not closed is left unfinished for its owner to discard.
class MovieFile {
public:
    using Failure = std::function<void(const std::string&)>;

    // `fail` receives the reason of any error and must throw.
    MovieFile(const char* muxer, const std::string& path, Failure fail);
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    bool NeedsGlobalHeader() const;
    // Adds the stream of an opened encoder, opens the file and writes the header.
    void Start(const AVCodecContext& encoder, AVRational frameRate, AvDictionary options);
    // Writes one packet whose times are in `encoderTimeBase`.
    void Write(AVPacket& packet, AVRational encoderTimeBase);
    void Close();

private:
    void Check(int result) const;

    Failure Fail;
    std::string Path;
    AVFormatContext* Context = nullptr;
    AVStream* Stream = nullptr;
    bool HeaderWritten = false;
};

} // namespace pelloria
