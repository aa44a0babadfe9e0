// SPDX-License-Identifier: MIT
#include "base/Printable.h"

#include <gtest/gtest.h>

namespace pelloria {
namespace {

// Feeds Printable text with control characters and expects visible escapes, while backslashes and
// UTF-8 bytes come through unchanged.
TEST(Printable, EscapesControlCharactersOnly)
{
    const struct {
        std::string In;
        // The NUL row gives its length, 5, since the bare literal would end at the NUL.
        std::string Out;
    } cases[] = {
        {"plain/path name.csv", "plain/path name.csv"},
        {"1\n2", "1\\n2"},
        {"a\tb\rc", "a\\tb\\rc"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"\xe7\x84\xa1\xe9\xa1\x8c", "\xe7\x84\xa1\xe9\xa1\x8c"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Printable(c.In), c.Out);
    }
}

} // namespace
} // namespace pelloria
