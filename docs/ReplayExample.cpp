// SPDX-License-Identifier: MIT
#include "docs/ReplayExample.h"

#include "Version.h"
#include "options/OptionTable.h"

namespace pelloria {

void ReplayExample::AddTo(ManPage& page)
{
    for (const char* name : {"--clock-start", "--set", "--start"}) {
        if (OptionTable::Find(name, PROGRAM_WINDOW) == nullptr) {
            return;
        }
    }
    page.Example("Watch the same run in the window: the same clock start and settings give "
                 "the same creatures, and --start starts it at once.",
                 PELLORIA_WINDOW_PROGRAM " --clock-start 1700000035 --set pbowl-limit=60 --start");
}

} // namespace pelloria
