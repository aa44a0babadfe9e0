// SPDX-License-Identifier: MIT
#include "python/KeywordSpelling.h"

#include "base/Joined.h"
#include "options/OptionTable.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <utility>

namespace pelloria {

namespace {

// The Python words of a few options, where their name alone does not say it.
std::optional<std::string>
Looked(std::span<const std::pair<std::string_view, std::string_view>> words,
       std::string_view option)
{
    // The whole option is compared, leading dashes included, so a row is found by "--vary" but not
    // by "vary". Nothing found lets Form and Call fall back to the plain keyword.
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&](const auto& word) { return word.first == option; });
    if (found == words.end()) {
        return std::nullopt;
    }
    return std::string(found->second);
}

} // namespace

std::string KeywordSpelling::Name(std::string_view option) const
{
    // Only the leading dashes are dropped here; the inner ones become underscores below, so
    // "--design-seed" gives "design_seed". The option must hold some character other than a dash,
    // or substr throws std::out_of_range.
    std::string keyword(option.substr(option.find_first_not_of('-')));
    std::replace(keyword.begin(), keyword.end(), '-', '_');
    return keyword;
}

std::string KeywordSpelling::Written(std::string_view option, std::string_view value) const
{
    // The row's kind decides the literal, so the option must be one that the table has for
    // PROGRAM_SIM.
    const OptionValue kind = OptionTable::Find(option, PROGRAM_SIM)->Value;
    // An option without a value is a bool keyword in Python, so `value` is ignored.
    if (kind == OptionValue::None) {
        return Value(Name(option), "True");
    }
    // A number stays bare, as in runs=5; every other kind is quoted as a Python str.
    return Value(Name(option),
                 kind == OptionValue::Number ? std::string(value) : Joined({"'", value, "'"}));
}

std::string KeywordSpelling::Given(std::string_view option, std::string_view value) const
{
    return Written(option, value);
}

std::string KeywordSpelling::Value(std::string_view name, std::string_view value) const
{
    return Joined({name, "=", value});
}

std::string KeywordSpelling::Form(std::string_view option) const
{
    static constexpr std::pair<std::string_view, std::string_view> Forms[] = {
        {"--vary", "setting and its (lo, hi) in vary"}, {"--samples", "a number of samples"}};
    return Looked(Forms, option).value_or(Name(option));
}

std::string KeywordSpelling::Call(std::string_view option) const
{
    static constexpr std::pair<std::string_view, std::string_view> Calls[] = {
        {"--design", "experiment"}, {"--sweep", "sweep"}};
    return Looked(Calls, option).value_or(Name(option));
}

std::string KeywordSpelling::Word(std::string_view word) const
{
    std::string lower(word);
    // Taking unsigned char matters: std::tolower is undefined for a negative char, which a byte
    // above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace pelloria
