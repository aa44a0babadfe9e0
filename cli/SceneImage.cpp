// SPDX-License-Identifier: MIT
#include "SceneImage.h"

#include "CliError.h"
#include "PngEncoder.h"

#include <stdexcept>

namespace pelloria {

// Encodes the picture as PNG and rethrows the encoder's runtime_error as a CliError that names the
// option.
std::string SceneImage::Png() const
{
    try {
        return PngEncoder::Encode(Picture);
    } catch (const std::runtime_error& error) {
        throw CliError(std::string("--png: ") + error.what());
    }
}

} // namespace pelloria
