#pragma once

#include <span>
#include <string_view>

namespace pelloria {

// One of the window's own command-line forms, which its start-up reads before the
// option table: spellings separated by ", ", then what follows them.
struct WindowSwitch {
    std::string_view Names;
    std::string_view Operands;
    std::string_view Help;
};

// The window's start-up forms as its --help lists them; a test compares the two.
class WindowSwitches {
public:
    static std::span<const WindowSwitch> All();
};

} // namespace pelloria
