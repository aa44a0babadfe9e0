// SPDX-License-Identifier: MIT
#pragma once

#include "modules/ModuleInterface.h"
#include "modules/png/PngPicture.h"

#include <memory>
#include <string>

namespace pelloria {

class ModuleLibrary;

// The PNG module, which alone links libpng and zlib, so that a run that writes no
// PNG file starts without loading them. Loaded when an output that writes PNG
// files opens, so that a missing or mismatched module fails before any work.
// Encode may be called from several threads at once.
class PngLoader {
public:
    // `option` names the output that needs it in a failure's message.
    explicit PngLoader(const std::string& option);
    ~PngLoader();
    PngLoader(const PngLoader&) = delete;
    PngLoader& operator=(const PngLoader&) = delete;

    // The PNG file's bytes; throws std::runtime_error with libpng's reason.
    std::string Encode(const PngPicture& picture) const;

private:
    std::unique_ptr<ModuleLibrary> Module;
    decltype(PelloriaEncodePng)* EncodeEntry;
};

} // namespace pelloria
