/*
 * Keeps the window's start-up forms in one constant table, handed out as a read-only view.
 */
#include "WindowSwitches.h"

#include <array>

namespace pelloria {

namespace {

// Empty Names mean a bare operand without a switch; empty Operands mean that nothing follows the
// switch.
const std::array Switches{
    WindowSwitch{"", "FILE", "open FILE as the document; its contents are not read"},
    WindowSwitch{"/p, -p", "FILE", "print FILE on the default printer and end"},
    WindowSwitch{"/pt, -pt", "FILE PRINTER [DRIVER [PORT]]",
                 "print FILE on PRINTER and end; DRIVER and PORT are accepted and ignored"},
    WindowSwitch{"-h, --help", "", "show the help and end"},
    WindowSwitch{"-v, --version", "", "show the version and end"},
};

} // namespace

std::span<const WindowSwitch> WindowSwitches::All()
{
    return Switches;
}

} // namespace pelloria
