// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pelloria {

// Reads an edit field's text as a dialog integer: blanks and tabs, an optional
// sign, decimal digits, blanks and tabs. Anything else, an empty text included,
// gives no value. A number beyond 32 bits does not wrap: it comes back clamped
// to the nearest 64-bit bound, which every field's range then rejects.
std::optional<std::int64_t> ParseDialogInteger(const QString& text);

} // namespace pelloria
