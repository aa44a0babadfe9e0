// SPDX-License-Identifier: MIT
#include "run/PaintedRun.h"

namespace pelloria {

// Creates the image only when asked; otherwise the run paints to null.
PaintedRun::PaintedRun(const RunConfig& config, bool withPicture)
    : Image(withPicture ? std::make_unique<SceneImage>(config.Frame()) : nullptr), Run(config)
{
}

} // namespace pelloria
