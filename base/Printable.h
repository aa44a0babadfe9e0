// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// `text` with each control character written as an escape (\n, \r, \t or \xHH), so
// that whatever the user typed stays on the one line of a message. Other bytes,
// UTF-8 included, are kept as they are.
std::string Printable(std::string_view text);

} // namespace pelloria
