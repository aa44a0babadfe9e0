// SPDX-License-Identifier: MIT
#include "options/SettingsHelp.h"

#include "base/Joined.h"
#include "model/FirstSeeding.h"
#include "model/SettingTable.h"
#include "options/OptionTable.h"

namespace pelloria {

// Builds help text from the setting table and the seeding rules. Lines lists the settings and
// breaks long help only at "; ", while Seedings fills a paragraph word by word at spaces. Both
// measure against WIDTH and end their lines with a newline. SeedingSentence holds the wording that
// Seedings wraps, so a caller that fills its own lines gets the same text. No state is kept
// between calls.
std::string SettingsHelp::Lines(std::size_t indent, std::size_t column)
{
    std::string text;
    for (const SettingSpec& spec : SettingTable::All()) {
        std::string line = std::string(indent, ' ') + std::string(spec.Name);
        // The resize pads a short name but would also cut a long one, so `column` must lie beyond
        // the indent and the longest name.
        line.resize(column, ' ');
        std::string help = spec.Help();
        while (column + help.size() > WIDTH) {
            // The semicolon stays on the line, hence the 1 taken off: with column 30 the split is
            // at most 49, which keeps 50 characters and fills the line to exactly 80.
            const std::size_t split = help.rfind("; ", WIDTH - column - 1);
            if (split == std::string::npos) {
                break;
            }
            text += line + help.substr(0, split + 1) + "\n";
            line = std::string(column, ' ');
            help.erase(0, split + 2);
        }
        text += line + help + "\n";
    }
    return text;
}

std::string SettingsHelp::SeedingName(std::int32_t seeding)
{
    const std::string name = Joined({OptionTable::SeedingWord(seeding), " seeding"});
    return seeding == SEED_INITIAL ? Joined({name, " (", FirstSeeding::Values(false), ")"}) : name;
}

std::string SettingsHelp::SeedingSentence(std::string_view seeding)
{
    return Joined({"A first seeding, the window's world at start-up, gives the CBOWLs ",
                   FirstSeeding::Values(false),
                   " whatever those settings say; a reset seeding, the world after NEW BOWL, "
                   "gives them the settings, by default ",
                   FirstSeeding::Values(true), ". Without ", seeding,
                   " a run seeds first, unless it is given any setting or arena size, even "
                   "a default one."});
}

std::string SettingsHelp::Seedings(std::size_t indent, std::string_view seeding)
{
    const std::string sentence = SeedingSentence(seeding);
    const std::string margin(indent, ' ');
    std::string text;
    std::string line = margin;
    for (std::size_t at = 0; at < sentence.size();) {
        std::size_t end = sentence.find(' ', at);
        if (end == std::string::npos) {
            end = sentence.size();
        }
        const std::string_view word = std::string_view(sentence).substr(at, end - at);
        // The added 1 is the space before the word. The first word of a line is placed whatever
        // its length, so one longer than WIDTH leaves no blank line before it.
        if (line.size() > margin.size() && line.size() + 1 + word.size() > WIDTH) {
            text += line + "\n";
            line = margin;
        }
        line += Joined({line.size() > margin.size() ? " " : "", word});
        at = end + 1;
    }
    return text + line + "\n";
}

} // namespace pelloria
