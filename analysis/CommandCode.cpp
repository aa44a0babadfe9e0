// SPDX-License-Identifier: MIT
#include "analysis/CommandCode.h"

#include "analysis/HtmlText.h"

namespace pelloria {

namespace {

// Longer than any setting's word or option; a path may be longer still.
constexpr std::size_t LONG_WORD = 40;

void AppendWord(std::string& out, std::string_view word)
{
    // Two spaces in a row, or a space right after an '&', leave an empty word; it gets no element,
    // while the spaces are still written.
    if (word.empty()) {
        return;
    }
    if (word.size() > LONG_WORD) {
        out += HtmlText(word);
    } else {
        out += "<span>" + HtmlText(word) + "</span>";
    }
}

} // namespace

std::string CommandCode(std::string_view command)
{
    std::string out = "<code>";
    std::size_t start = 0;
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] == ' ') {
            AppendWord(out, command.substr(start, i - start));
            out += ' ';
            start = i + 1;
        } else if (command[i] == '&') {
            // The '&' stays with the word before it: "?a=1&b=2" becomes the words "?a=1&" and
            // "b=2" with a place to break between them.
            AppendWord(out, command.substr(start, i + 1 - start));
            out += "<wbr>";
            start = i + 1;
        }
    }
    AppendWord(out, command.substr(start));
    return out + "</code>";
}

} // namespace pelloria
