// SPDX-License-Identifier: MIT
#include "base/Quoted.h"

#include "base/Printable.h"

namespace pelloria {

std::string Shortened(std::string_view text)
{
    if (text.size() <= QUOTED_LONGEST) {
        return Printable(text);
    }
    std::size_t cut = QUOTED_LONGEST;
    // Not in the middle of a UTF-8 character: back over its continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) {
        --cut;
    }
    std::string out = Printable(text.substr(0, cut));
    out += "...";
    return out;
}

std::string Quoted(std::string_view text)
{
    // Appended, not `"'" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // that operator+ and fails the release build.
    std::string out = "'";
    out += Shortened(text);
    out += '\'';
    return out;
}

} // namespace pelloria
