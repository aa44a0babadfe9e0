// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelloria {

enum class DesignMethod { Lhs, Sobol, Morris, File };

// A method and the word that names it.
struct DesignMethodWord {
    std::string_view Word;
    DesignMethod Method;
};

// The one spelling of every method's word, which the options, the manifest, the
// indices and the report all take from here. Looked up by method, never indexed by
// an enumerator's value, so that the enum's order does not matter. The generated
// methods come first; a file design, last, is named by its file instead.
inline constexpr std::array<DesignMethodWord, 4> DESIGN_METHOD_WORDS{{
    {"lhs", DesignMethod::Lhs},
    {"sobol", DesignMethod::Sobol},
    {"morris", DesignMethod::Morris},
    {"file", DesignMethod::File},
}};

// The generated methods: the words --design and design= take.
inline constexpr std::span<const DesignMethodWord> DESIGN_METHODS =
    std::span(DESIGN_METHOD_WORDS).first<DESIGN_METHOD_WORDS.size() - 1>();

// The word of a method: "sobol".
constexpr std::string_view MethodName(DesignMethod method)
{
    for (const DesignMethodWord& known : DESIGN_METHOD_WORDS) {
        if (known.Method == method) {
            return known.Word;
        }
    }
    return {};
}

// The generated method a word names; none for any other word, "file" included.
constexpr std::optional<DesignMethod> GeneratedMethod(std::string_view word)
{
    for (const DesignMethodWord& known : DESIGN_METHODS) {
        if (known.Word == word) {
            return known.Method;
        }
    }
    return std::nullopt;
}

// "lhs, sobol, morris", each word between `quote`s.
inline std::string DesignMethodList(std::string_view quote)
{
    std::string list;
    for (const DesignMethodWord& known : DESIGN_METHODS) {
        list.append(list.empty() ? "" : ", ").append(quote).append(known.Word).append(quote);
    }
    return list;
}

namespace detail {

constexpr std::string_view DESIGN_FILE_VALUE = "FILE.csv";

constexpr std::size_t DesignValueNameSize()
{
    std::size_t size = DESIGN_FILE_VALUE.size();
    for (const DesignMethodWord& known : DESIGN_METHODS) {
        size += known.Word.size() + 1;
    }
    return size;
}

constexpr auto DesignValueNameText()
{
    std::array<char, DesignValueNameSize()> text{};
    std::size_t at = 0;
    const auto put = [&](std::string_view part) {
        for (const char c : part) {
            text[at++] = c;
        }
    };
    for (const DesignMethodWord& known : DESIGN_METHODS) {
        put(known.Word);
        put("|");
    }
    put(DESIGN_FILE_VALUE);
    return text;
}

inline constexpr auto DESIGN_VALUE_NAME_TEXT = DesignValueNameText();

constexpr bool EachMethodOnce()
{
    for (std::size_t i = 0; i < DESIGN_METHOD_WORDS.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (DESIGN_METHOD_WORDS[i].Method == DESIGN_METHOD_WORDS[j].Method ||
                DESIGN_METHOD_WORDS[i].Word == DESIGN_METHOD_WORDS[j].Word) {
                return false;
            }
        }
    }
    return true;
}

static_assert(EachMethodOnce(), "a method or a word is in the table twice");
static_assert(DESIGN_METHOD_WORDS.back().Method == DesignMethod::File,
              "the generated methods are all but the last");

} // namespace detail

// --design's value: "lhs|sobol|morris|FILE.csv".
inline constexpr std::string_view DESIGN_VALUE_NAME{detail::DESIGN_VALUE_NAME_TEXT.data(),
                                                    detail::DESIGN_VALUE_NAME_TEXT.size()};

} // namespace pelloria
