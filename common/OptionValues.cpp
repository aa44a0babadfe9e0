/*
 * Turns the text of command-line values into checked numbers, settings and sizes. Text that does
 * not fit ends in a CliError that names the option and says what is accepted, so callers get a
 * usable value or an exception. Set builds on SettingByName for the name and SettingNumber for the
 * value.
 */
#include "OptionValues.h"

#include "ArenaBounds.h"
#include "CBowlWorld.h"
#include "CliError.h"
#include "SettingTable.h"

#include <charconv>

namespace pelloria {

namespace {

std::string WholeNumbers(std::int64_t min, std::int64_t max)
{
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

} // namespace

// The whole text must be a decimal number: from_chars skips no spaces and takes no plus sign, and
// "12x" fails because ptr stops before the end. Both bounds are allowed values.
std::int64_t OptionValues::Number(const std::string& option, const std::string& text,
                                  std::int64_t min, std::int64_t max)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw CliError(option + ": '" + text + "' is not a number; it accepts " +
                       WholeNumbers(min, max));
    }
    // The error is tested as well as the value, because from_chars leaves value at 0 on overflow:
    // 99999999999999999999 would otherwise pass as 0 wherever min is 0 or less.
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
        throw CliError(where + ": '" + text + "' is not a number; it accepts " + spec.Describe());
    }
    if (error == std::errc::result_out_of_range || value < spec.Min || value > spec.Max) {
        throw CliError(where + ": '" + text + "' is out of range; it accepts " + spec.Describe());
    }
    // Comes after the range check, so a number that is both too large and no multiple is reported
    // as out of range.
    if (!spec.Accepts(value)) {
        throw CliError(where + ": '" + text + "' is not a multiple of " +
                       std::to_string(spec.Multiple) + "; it accepts " + spec.Describe());
    }
    // The value lies between spec.Min and spec.Max by now, which is what the narrowing relies on.
    return static_cast<std::int32_t>(value);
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

// Splits at the first '='. "NAME=" leaves an empty value, refused as not a number, and "=5" an
// empty name, which is looked up like any other. Adding the result to `given` is left to the
// caller.
SettingValue OptionValues::Set(const std::string& text, std::span<const SettingValue> given)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        throw CliError("--set: '" + text + "' is not NAME=VALUE; the settings are " +
                       SettingTable::Names());
    }
    const SettingSpec& spec = SettingByName("--set", text.substr(0, equals));
    for (const SettingValue& existing : given) {
        // Settings are told apart by the address of their spec, so `given` must point to the same
        // specs that SettingByName returns.
        if (existing.Setting == &spec) {
            throw CliError("--set " + std::string(spec.Name) + ": given more than once");
        }
    }
    return {&spec, SettingNumber(spec, "--set", text.substr(equals + 1))};
}

// The words match exactly, in lower case, and have to agree with the Choices of --frame in
// OptionTable.
std::int32_t OptionValues::Frame(const std::string& text)
{
    if (text == "small") {
        return FRAME_SMALL;
    }
    if (text == "mid") {
        return FRAME_MID;
    }
    if (text == "large") {
        return FRAME_LARGE;
    }
    throw CliError("--frame: '" + text + "' is not an arena size; it accepts small, mid or large");
}

std::int32_t OptionValues::GraphScale(const std::string& text)
{
    if (text == "100") {
        return GRAPH_SCALE_100;
    }
    if (text == "300") {
        return GRAPH_SCALE_300;
    }
    if (text == "600") {
        return GRAPH_SCALE_600;
    }
    throw CliError("--graph-scale: '" + text +
                   "' is not a graph scale; it accepts 100, 300 or 600");
}

// Builds the message without throwing it.
std::string OptionValues::GivenMoreThanOnce(const std::string& option)
{
    return option + ": given more than once";
}

} // namespace pelloria
