// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// pelloria(1): the window's own start-up forms, then the window's entries of the
// option table and the settings.
class WindowManPage {
public:
    static std::string Text(std::string_view version);
};

} // namespace pelloria
