// SPDX-License-Identifier: MIT
#include "MovieEncoder.h"
#include "VideoEncoder.h"

// The movie module's entry point, looked up by name when a movie is asked for.
extern "C" __attribute__((visibility("default"))) pelloria::MovieEncoder*
PelloriaOpenMovie(const pelloria::MovieSpec& spec)
{
    return new pelloria::VideoEncoder(spec);
}
