// SPDX-License-Identifier: MIT
#include "options/OptionValues.h"

#include "base/CliError.h"
#include "base/Joined.h"
#include "base/Printable.h"
#include "base/Quoted.h"
#include "model/SettingTable.h"
#include "options/DecimalNumber.h"
#include "options/OptionSpec.h"
#include "options/OptionTable.h"
#include "options/SettingsGivenOnce.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pelloria {

namespace {

// Turns the text typed for an option into the typed field its table row points to, or throws
// CliError. Apply picks the reader by the field's C++ type: Number for 64-bit numbers, Choice for
// 32-bit codes, Path for strings, Set for the list of settings. Set finds the setting, refuses a
// second value for it and passes the rest to SettingNumber, which shares its range check with
// SettingDecimal. ApplyDefault fills a number field only while it is empty, so a given value wins.
// Results live in the caller's GivenOptions; nothing is kept here between calls.
std::string WholeNumbers(std::int64_t min, std::int64_t max)
{
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// The whole word must match, case included: for --frame, mid gives FRAME_MID and Mid is refused.
std::int32_t Choice(const OptionSpec& spec, const std::string& text)
{
    for (const OptionChoice& choice : spec.Choices) {
        if (choice.Word == text) {
            return choice.Value;
        }
    }
    throw CliError(std::string(spec.Name) + ": '" + text + "' is not " +
                   std::string(spec.ChoiceNoun) + "; it accepts " + OptionValues::ChoiceList(spec));
}

// The options that take '-' for standard output, for the message that others do not.
std::string StandardOutputOptions()
{
    std::string names;
    for (const OptionSpec& spec : OptionTable::All()) {
        if (spec.StandardOutput) {
            names += (names.empty() ? "" : ", ") + std::string(spec.Name);
        }
    }
    return names;
}

bool EndsInIgnoringCase(std::string_view text, std::string_view ending)
{
    // The size test comes first, because stepping back by more than the text's length would leave
    // the string.
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
               // tolower is defined for unsigned char values and EOF, and a plain char may be
               // negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Checks the text alone, not the disk, and returns it as typed. Directory options come through
// here too.
std::string Path(const OptionSpec& spec, const std::string& text)
{
    if (text.empty()) {
        throw CliError(std::string(spec.Name) + ": needs a file name");
    }
    if (text == "-" && !spec.StandardOutput) {
        throw CliError(std::string(spec.Name) + ": '-' (standard output) is accepted only by " +
                       StandardOutputOptions());
    }
    // A row without endings takes any name; otherwise one match is enough, so --plot run.SVG
    // passes and --plot run.gif is refused.
    if (!spec.Endings.empty() &&
        !std::any_of(spec.Endings.begin(), spec.Endings.end(),
                     [&](std::string_view ending) { return EndsInIgnoringCase(text, ending); })) {
        throw CliError(Joined({spec.Name, ": '", Printable(text), "' does not end in ",
                               OptionValues::EndingList(spec)}));
    }
    return text;
}

// A whole number read from `text` for the setting, in its range.
std::int32_t InSettingRange(const SettingSpec& spec, const std::string& where,
                            const std::string& text, std::int64_t value, bool outOfRange)
{
    // The comparison is made before the cast below, so 4294967297 is judged as it stands and not
    // as the 1 it would narrow to.
    if (outOfRange || value < spec.Min || value > spec.Max) {
        throw CliError(where + ": " + Quoted(text) + " is out of range; it accepts " +
                       spec.Describe());
    }
    if (!spec.Accepts(value)) {
        throw CliError(where + ": " + Quoted(text) + " is not a multiple of " +
                       std::to_string(spec.Multiple) + "; it accepts " + spec.Describe());
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

void OptionValues::Apply(const OptionSpec& spec, const std::string& option,
                         const std::string* value, GivenOptions& given)
{
    // Null becomes an empty text: the flag fields do not read it, and the number, path and setting
    // readers refuse it.
    const std::string text = value != nullptr ? *value : std::string();
    const std::string name(spec.Name);
    const auto read = [&](auto field) {
        auto& target = given.*field;
        using Target = std::remove_reference_t<decltype(target)>;
        if constexpr (std::is_same_v<Target, bool>) {
            target = true;
        } else if constexpr (std::is_same_v<Target, std::optional<bool>>) {
            // Only the negation's spelling gives false: --progress stores true, --no-progress
            // false, and an empty field means neither was given.
            target = option != spec.Negation;
        } else if constexpr (std::is_same_v<Target, std::optional<std::int64_t>>) {
            target = Number(name, text, spec.Min, spec.Max);
        } else if constexpr (std::is_same_v<Target, std::optional<std::int32_t>>) {
            target = Choice(spec, text);
        } else if constexpr (std::is_same_v<Target, std::optional<std::string>>) {
            target = Path(spec, text);
        } else {
            // Set looks through the settings stored so far and returns before the new one is
            // added, so its span is still valid while it reads.
            target.push_back(Set(text, target));
        }
    };
    std::visit(
        [&](auto field) {
            if constexpr (!std::is_same_v<decltype(field), std::monostate>) {
                read(field);
            }
        },
        spec.Field);
}

void OptionValues::ApplyDefault(const OptionSpec& spec, GivenOptions& given)
{
    const auto* field = std::get_if<std::optional<std::int64_t> GivenOptions::*>(&spec.Field);
    // Only an empty field is filled, so a given --steps 0 stays 0 and does not become 2000.
    if (field != nullptr && spec.Default && !(given.**field)) {
        given.** field = *spec.Default;
    }
}

std::int64_t OptionValues::Number(const std::string& option, const std::string& text,
                                  std::int64_t min, std::int64_t max)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and takes no plus sign, and ptr must reach the end, so ' 5', '+5'
    // and '5x' are refused here. Overflow is let through, since the text is a number and belongs
    // to the next message.
    if (text.empty() || ptr != end ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw CliError(option + ": '" + text + "' is not a number; it accepts " +
                       WholeNumbers(min, max));
    }
    // On overflow from_chars leaves value at 0, which may lie in the range, so the error is tested
    // as well: 99999999999999999999 is reported as out of range.
    if (error == std::errc::result_out_of_range || value < min || value > max) {
        throw CliError(option + ": '" + text + "' is out of range; it accepts " +
                       WholeNumbers(min, max));
    }
    return value;
}

std::int32_t OptionValues::SettingNumber(const SettingSpec& spec, const std::string& option,
                                         const std::string& text)
{
    const std::string where = option + " " + std::string(spec.Name);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw CliError(where + ": " + Quoted(text) + " is not a number; it accepts " +
                       spec.Describe());
    }
    return InSettingRange(spec, where, text, value, error == std::errc::result_out_of_range);
}

std::int32_t OptionValues::SettingDecimal(const SettingSpec& spec, const std::string& where,
                                          const std::string& text)
{
    const std::string named = where + " " + std::string(spec.Name);
    const DecimalNumber::Reading number = DecimalNumber::Read(text);
    // 40.5 ends here as a fraction, while 40.0 goes on as 40. A number out of range joins the
    // whole ones, so that InSettingRange words the refusal.
    switch (number.Is) {
    case DecimalNumber::Kind::NotANumber:
        throw CliError(named + ": " + Quoted(text) + " is not a number; it accepts " +
                       spec.Describe());
    case DecimalNumber::Kind::Fraction:
        throw CliError(named + ": " + Quoted(text) + " is not a whole number; it accepts " +
                       spec.Describe());
    case DecimalNumber::Kind::OutOfRange:
    case DecimalNumber::Kind::Whole:
        break;
    }
    return InSettingRange(spec, named, text, number.Value,
                          number.Is == DecimalNumber::Kind::OutOfRange);
}

const SettingSpec& OptionValues::SettingByName(const std::string& option, const std::string& name)
{
    const SettingSpec* spec = SettingTable::Find(name);
    if (spec == nullptr) {
        throw CliError(option + ": unknown setting '" + name + "'; the settings are " +
                       SettingTable::Names());
    }
    return *spec;
}

SettingValue OptionValues::Set(const std::string& text, std::span<const SettingValue> given)
{
    // The first '=' splits the text: in A=B=3 the value is B=3, which is refused as not a number
    // if A is a setting.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        throw CliError("--set: '" + text + "' is not NAME=VALUE; the settings are " +
                       SettingTable::Names());
    }
    const SettingSpec& spec = SettingByName("--set", text.substr(0, equals));
    // This comes before the value is read, so a repeated setting is reported as such even when its
    // second value is malformed.
    SettingsGivenOnce::Refuse(
        spec, given, [&] { return "--set " + std::string(spec.Name) + ": given more than once"; });
    return {&spec, SettingNumber(spec, "--set", text.substr(equals + 1))};
}

std::string OptionValues::EndingList(const OptionSpec& spec)
{
    std::string list;
    for (std::size_t i = 0; i < spec.Endings.size(); ++i) {
        if (i > 0) {
            // With three endings, i = 1 gives 2, not the size, hence a comma; i = 2 gives 3, hence
            // " or ".
            list += i + 1 == spec.Endings.size() ? " or " : ", ";
        }
        list += spec.Endings[i];
    }
    return list;
}

std::string OptionValues::ChoiceList(const OptionSpec& spec)
{
    std::string list;
    for (std::size_t i = 0; i < spec.Choices.size(); ++i) {
        if (i > 0) {
            list += i + 1 == spec.Choices.size() ? " or " : ", ";
        }
        list += spec.Choices[i].Word;
    }
    return list;
}

std::string OptionValues::DefaultText(const OptionSpec& spec)
{
    // A text of its own wins, for a default that no single number holds, such as 1200x600 for
    // --plot-size.
    if (!spec.DefaultText.empty()) {
        return std::string(spec.DefaultText);
    }
    if (!spec.Default) {
        return {};
    }
    // A choice's default is a code, so it is turned back into its word: FRAME_MID gives mid.
    if (spec.Choices.empty()) {
        return std::to_string(*spec.Default);
    }
    return std::string(OptionTable::ChoiceWord(spec, static_cast<std::int32_t>(*spec.Default)));
}

} // namespace pelloria
