// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelloria {

// Reads the text of a settings field as the settings dialog does: blanks and tabs,
// an optional sign, decimal digits, blanks and tabs. Anything else, an empty text
// included, gives no value. A number beyond 32 bits does not wrap: it comes back
// clamped to the nearest 64-bit bound, which every field's range then rejects.
std::optional<std::int64_t> ParseFieldInteger(std::string_view text);

} // namespace pelloria
