// SPDX-License-Identifier: MIT
#include "modules/ModuleInterface.h"
#include "modules/movie/MovieEncoder.h"
#include "modules/movie/ffmpeg/VideoEncoder.h"

// Exports the module's entry point, which creates a VideoEncoder that the caller then owns.
PELLORIA_MODULE_INTERFACE()

pelloria::MovieEncoder* PelloriaOpenMovie(const pelloria::MovieSpec& spec)
{
    return new pelloria::VideoEncoder(spec);
}
