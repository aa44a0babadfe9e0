// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pelloria {

// What --find seeks, run by run: which kinds live at the last step, or a bound on
// one of the summary's metrics, "METRIC>=VALUE" or "METRIC<=VALUE". Read here as
// text only; the metric's name and range are the summary's (RunOutcome).
struct FindOutcome {
    enum class Kind { Coexist, PBowlsOnly, CBowlsOnly, None, AtLeast, AtMost };

    Kind Is = Kind::Coexist;
    // For a bound: the metric's name as written, and the bound.
    std::string Metric;
    double Bound = 0;

    // The outcome as --find takes it, and the report shows it.
    std::string Text() const;
    bool IsBound() const { return Is == Kind::AtLeast || Is == Kind::AtMost; }

    // Throws CliError naming `option` for a word that is none of the outcomes and
    // no bound, listing them.
    static FindOutcome Parse(std::string_view text, const std::string& option);
    // "coexist, pbowls-only, cbowls-only, none".
    static std::string Words();
};

// The one spelling of the outcomes of what lives at the last step.
struct FindOutcomeWord {
    std::string_view Word;
    FindOutcome::Kind Is;
};

inline constexpr std::array<FindOutcomeWord, 4> FIND_OUTCOME_WORDS{{
    {"coexist", FindOutcome::Kind::Coexist},
    {"pbowls-only", FindOutcome::Kind::PBowlsOnly},
    {"cbowls-only", FindOutcome::Kind::CBowlsOnly},
    {"none", FindOutcome::Kind::None},
}};

} // namespace pelloria
