// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace pelloria {

// A JSON document whose objects keep their members sorted by name.
using Json = nlohmann::json;
// A JSON document whose objects keep their members in the order they were added.
using OrderedJson = nlohmann::ordered_json;

// How a document is laid out as text. Every layout ends the document with a newline
// except Compact.
enum class JsonLayout {
    // One line without spaces: what a fingerprint hashes.
    Compact,
    // Every member and element on a line of its own, four spaces deeper than its
    // container, and an empty container across two lines.
    Indented,
    // The document's own members on lines of their own, two spaces deep, and so
    // is each object of an array; everything else stays on one line, with a space
    // after each comma and colon.
    Records,
};

// JSON read and written through one library, which nothing else includes.
class JsonText {
public:
    // Nesting deeper than this is refused on reading, so that nothing read can
    // exhaust the stack of the code that walks it.
    static constexpr int MAX_DEPTH = 256;

    template <typename Document>
    static std::string Write(const Document& document, JsonLayout layout);

    // The document `text` holds, or a discarded value (is_discarded()) when it is
    // not one JSON document or nests deeper than MAX_DEPTH.
    static Json Read(std::string_view text);
};

} // namespace pelloria
