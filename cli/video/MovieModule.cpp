// SPDX-License-Identifier: MIT
#include "ModuleInterface.h"
#include "MovieEncoder.h"
#include "VideoEncoder.h"

// The caller owns the returned encoder and must delete it.
pelloria::MovieEncoder* PelloriaOpenMovie(const pelloria::MovieSpec& spec)
{
    return new pelloria::VideoEncoder(spec);
}
