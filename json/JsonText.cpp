// SPDX-License-Identifier: MIT
#include "json/JsonText.h"

#include <algorithm>

namespace pelloria {

namespace {

// A value, or a name, as the library writes it on one line; text that is not UTF-8
// is kept readable rather than refused.
template <typename Document> void Dump(std::string& out, const Document& value)
{
    // The indent of -1 keeps the value on one line and `false` leaves non-ASCII characters
    // unescaped. The library's default handler would throw on invalid UTF-8; `replace` writes
    // U+FFFD instead.
    out += value.dump(-1, ' ', false, Document::error_handler_t::replace);
}

template <typename Document> void Name(std::string& out, const std::string& name)
{
    // As a string document the name gets its quotes and escapes from the library, like any string
    // value.
    Dump(out, Document(name));
}

// Empty containers span two lines, as the manifests written so far have them.
template <typename Document> void Indented(std::string& out, const Document& value, int depth)
{
    if (!value.is_structured()) {
        Dump(out, value);
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    const std::string inner(static_cast<std::size_t>(4 * (depth + 1)), ' ');
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin()) {
            out += ",\n";
        }
        out += inner;
        if (object) {
            Name<Document>(out, it.key());
            out += ": ";
        }
        Indented(out, *it, depth + 1);
    }
    // The opening bracket has already ended its line, so a newline for an empty container would
    // leave a blank line: an empty object at depth 0 is "{\n}".
    if (!value.empty()) {
        out += '\n';
    }
    out.append(static_cast<std::size_t>(4 * depth), ' ');
    out += object ? '}' : ']';
}

// Differs from Dump in its spacing: {"a": [1, 2]} where Dump gives {"a":[1,2]}.
template <typename Document> void OneLine(std::string& out, const Document& value)
{
    if (!value.is_structured()) {
        Dump(out, value);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin()) {
            out += ", ";
        }
        if (object) {
            Name<Document>(out, it.key());
            out += ": ";
        }
        OneLine(out, *it);
    }
    out += object ? '}' : ']';
}

template <typename Document> void Records(std::string& out, const Document& value, int depth)
{
    // At depth 0 any non-empty container is split into lines; deeper, only an array with at least
    // one object is. In {"a": {"b": 1}, "c": [{"d": 2}]} the value of "a" stays on one line and
    // that of "c" is split.
    const bool lines =
        value.is_structured() && !value.empty() &&
        (depth == 0 ||
         (value.is_array() && std::any_of(value.begin(), value.end(), [](const Document& element) {
              return element.is_object();
          })));
    // OneLine never comes back to Records, so an array of objects inside such a value stays on its
    // line too.
    if (!lines) {
        OneLine(out, value);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    const std::string inner(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    for (auto it = value.begin(); it != value.end(); ++it) {
        // The bracket did not end its line, so the first member brings the newline itself.
        out += it == value.begin() ? "\n" : ",\n";
        out += inner;
        if (object) {
            Name<Document>(out, it.key());
            out += ": ";
        }
        Records(out, *it, depth + 1);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(2 * depth), ' ');
    out += object ? '}' : ']';
}

// A type of its own, so that Read catches the depth limit and no other exception, such as a failed
// allocation.
struct TooDeep {};

} // namespace

template <typename Document>
std::string JsonText::Write(const Document& document, JsonLayout layout)
{
    std::string out;
    switch (layout) {
    case JsonLayout::Compact:
        Dump(out, document);
        // Returns before the newline that the other layouts share.
        return out;
    case JsonLayout::Indented:
        Indented(out, document, 0);
        break;
    case JsonLayout::Records:
        Records(out, document, 0);
        break;
    }
    out += '\n';
    return out;
}

// The template's body is visible only in this file, so each document type needs an instantiation
// here to link.
template std::string JsonText::Write(const Json&, JsonLayout);
template std::string JsonText::Write(const OrderedJson&, JsonLayout);

Json JsonText::Read(std::string_view text)
{
    // The parser itself does not recurse, but it would build the whole depth
    // before anything could look at it: stop at the first level too deep.
    const Json::parser_callback_t limit = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_DEPTH) {
            throw TooDeep();
        }
        // Returning false would drop the value from the result.
        return true;
    };
    try {
        // With `false` a syntax error yields a discarded value instead of an exception, so callers
        // have one check for both kinds of refusal.
        return Json::parse(text, limit, false);
    } catch (const TooDeep&) {
        return Json(Json::value_t::discarded);
    }
}

} // namespace pelloria
