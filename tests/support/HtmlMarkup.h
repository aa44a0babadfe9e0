// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Plain string walks over a report, not std::regex: libstdc++'s matcher recurses
// once a character, and a report's lines of inline SVG overflow the stack under
// the sanitizers.
namespace pelloria::test {

// `html` with every tag taken out; entities stay as they are.
inline std::string WithoutTags(std::string_view html)
{
    std::string text;
    bool inTag = false;
    for (const char c : html) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            text += c;
        }
    }
    return text;
}

// The first stretch of `text` that starts with `open` and ends with the first
// `close` after it, both included; empty when there is none.
inline std::string Stretch(std::string_view text, std::string_view open, std::string_view close)
{
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(start, end + close.size() - start));
}

// A report without its "<p>Command line: ...</p>" paragraph, the one part that
// names the files a run wrote.
inline std::string WithoutCommandLine(std::string html)
{
    const std::string line = Stretch(html, "<p>Command line: ", "</p>");
    if (!line.empty()) {
        html.erase(html.find(line), line.size());
    }
    return html;
}

} // namespace pelloria::test
