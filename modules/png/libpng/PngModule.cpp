// SPDX-License-Identifier: MIT
#include "modules/ModuleInterface.h"
#include "modules/png/PngPicture.h"
#include "modules/png/libpng/PngEncoder.h"

// Passes a picture's fields to PngEncoder and stores the PNG bytes; when encoding throws, `bytes`
// keeps what it held.
PELLORIA_MODULE_INTERFACE()

void PelloriaEncodePng(const pelloria::PngPicture& picture, std::string& bytes)
{
    bytes = pelloria::PngEncoder::Encode(picture.Rgb, picture.Width, picture.Height, picture.Stride,
                                         picture.Compression);
}
