// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// Text as it may stand in HTML or SVG, in an element or a quoted attribute.
std::string HtmlText(std::string_view text);

} // namespace pelloria
