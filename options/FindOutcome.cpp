// SPDX-License-Identifier: MIT
#include "options/FindOutcome.h"

#include "base/CliError.h"
#include "base/NumberText.h"

#include <charconv>
#include <cmath>

namespace pelloria {

namespace {

// Turns --find's outcome from text into a FindOutcome and back. Parse tries the fixed words first
// and then a bound; Text and Words use the same word table, so a word is spelled in one place.
constexpr std::string_view AT_LEAST = ">=";
constexpr std::string_view AT_MOST = "<=";

} // namespace

std::string FindOutcome::Text() const
{
    for (const FindOutcomeWord& known : FIND_OUTCOME_WORDS) {
        if (known.Is == Is) {
            return std::string(known.Word);
        }
    }
    // Reached for the two bounds, as the table holds the other four kinds.
    return Metric + std::string(Is == Kind::AtLeast ? AT_LEAST : AT_MOST) +
           NumberText::Shortest(Bound);
}

std::string FindOutcome::Words()
{
    std::string words;
    for (const FindOutcomeWord& known : FIND_OUTCOME_WORDS) {
        words.append(words.empty() ? "" : ", ").append(known.Word);
    }
    return words;
}

FindOutcome FindOutcome::Parse(std::string_view text, const std::string& option)
{
    FindOutcome outcome;
    for (const FindOutcomeWord& known : FIND_OUTCOME_WORDS) {
        if (known.Word == text) {
            outcome.Is = known.Is;
            return outcome;
        }
    }
    const std::string refused = option + ": '" + std::string(text) + "' is not an outcome: give " +
                                Words() + ", or METRIC>=VALUE or METRIC<=VALUE";
    // ">=" is looked for first, wherever it stands: "a<=b>=3" splits into metric "a<=b" and bound
    // 3.
    std::size_t at = text.find(AT_LEAST);
    outcome.Is = Kind::AtLeast;
    if (at == std::string_view::npos) {
        at = text.find(AT_MOST);
        outcome.Is = Kind::AtMost;
    }
    if (at == std::string_view::npos || at == 0) {
        throw CliError(refused);
    }
    outcome.Metric = std::string(text.substr(0, at));
    // Both operators are two characters long: "peak>=0.5" has `at` 4 and leaves "0.5".
    const std::string_view bound = text.substr(at + 2);
    const char* end = bound.data() + bound.size();
    const auto read = std::from_chars(bound.data(), end, outcome.Bound);
    // from_chars stops quietly at trailing text and accepts "inf" and "nan", so "5x" is caught by
    // the end check and the others by isfinite.
    if (bound.empty() || read.ec != std::errc() || read.ptr != end ||
        !std::isfinite(outcome.Bound)) {
        throw CliError(option + ": the bound of '" + std::string(text) + "' is not a number");
    }
    return outcome;
}

} // namespace pelloria
