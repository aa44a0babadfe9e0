// SPDX-License-Identifier: MIT
#include "docs/ReplayExample.h"

#include "Version.h"
#include "options/OptionTable.h"

namespace pelloria {

// Adds two examples of replaying a run to a page, provided the option table has all five options
// they use for the window program. One missing option ends the method before anything is added.
void ReplayExample::AddTo(ManPage& page)
{
    for (const char* name : {"--clock-start", "--set", "--start", "--stop-at", "--fast"}) {
        if (OptionTable::Find(name, PROGRAM_WINDOW) == nullptr) {
            return;
        }
    }
    page.Example("Watch the same run in the window: the same clock start and settings give "
                 "the same creatures, and --start starts it at once.",
                 PELLORIA_WINDOW_PROGRAM " --clock-start 1700000035 --set pbowl-limit=60 --start");
    // The clock start, setting and step count repeat the first example in SimManPage, so change
    // them together.
    page.Example("Run it to step 20000 as fast as possible: the window then shows the "
                 "picture that " PELLORIA_SIM_PROGRAM " writes for that step.",
                 PELLORIA_WINDOW_PROGRAM
                 " --clock-start 1700000035 --set pbowl-limit=60 --stop-at 20000 --fast");
}

} // namespace pelloria
