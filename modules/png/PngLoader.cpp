// SPDX-License-Identifier: MIT
#include "modules/png/PngLoader.h"

#include "Version.h"
#include "modules/ModuleLibrary.h"

namespace pelloria {

// Loads the PNG module, looks up its encode function once and calls it for each picture. The
// lookup needs the module, so Module is initialised first.
PngLoader::PngLoader(const std::string& option)
    : Module(std::make_unique<ModuleLibrary>(PELLORIA_PNG_MODULE, option)),
      EncodeEntry(PELLORIA_MODULE_ENTRY(*Module, PelloriaEncodePng))
{
}

PngLoader::~PngLoader() = default;

std::string PngLoader::Encode(const PngPicture& picture) const
{
    std::string bytes;
    EncodeEntry(picture, bytes);
    return bytes;
}

} // namespace pelloria
