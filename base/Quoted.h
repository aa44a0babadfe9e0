// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelloria {

// What a message quotes of a user's input: `text` between single quotes, as
// Printable writes it, cut to its first LONGEST bytes and "..." when longer. A
// file may hold a cell of any length; the message about it stays one short line.
constexpr std::size_t QUOTED_LONGEST = 64;
std::string Quoted(std::string_view text);
// The same without the quotes, for a value a message shows as it is: a number, a
// JSON value.
std::string Shortened(std::string_view text);

} // namespace pelloria
