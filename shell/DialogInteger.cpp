// SPDX-License-Identifier: MIT
#include "DialogInteger.h"

#include "FieldInteger.h"

namespace pelloria {

// Only ASCII blanks, signs and digits are accepted, so reading the UTF-8 form
// gives what reading the characters would.
std::optional<std::int64_t> ParseDialogInteger(const QString& text)
{
    return ParseFieldInteger(text.toStdString());
}

} // namespace pelloria
