// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// A command line (or a page's query) as an HTML code element that a browser wraps
// only between its words: each word is kept whole, as a hyphen in --clock-start
// is no place to break a command, and a query's parts may part after each '&'. A
// word too long for a line of its own is left free to break where it must.
std::string CommandCode(std::string_view command);

} // namespace pelloria
