// SPDX-License-Identifier: MIT
#include "ModuleInterface.h"
#include "PngEncoder.h"
#include "PngPicture.h"

// Encodes the picture's RGB pixels with its own size, stride and compression, replacing what bytes
// held before.
void PelloriaEncodePng(const pelloria::PngPicture& picture, std::string& bytes)
{
    bytes = pelloria::PngEncoder::Encode(picture.Rgb, picture.Width, picture.Height, picture.Stride,
                                         picture.Compression);
}
