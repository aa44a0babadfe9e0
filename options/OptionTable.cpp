// SPDX-License-Identifier: MIT
#include "options/OptionTable.h"

#include "base/Joined.h"
#include "model/FirstSeeding.h"
#include "options/OptionRows.h"
#include "options/OptionValues.h"

#include <array>
#include <stdexcept>

namespace pelloria {

namespace {

// Joins the parts of the option table into one list and answers from it: lookups by name or by
// field, the spellings of a row, and the full help text. The list is built on first use and never
// changes afterwards, so the pointers and references that the lookups return stay valid. The help
// text goes through the rows of one program in table order, makes a head from each row's spellings
// and value name, fills in the placeholders of its help, and lays both out in two columns, the
// second starting after this many characters.
constexpr std::size_t HELP_COLUMN = 21;

// The programs' own answers, last in --help.
std::span<const OptionSpec> ProgramRows()
{
    using O = GivenOptions;
    // The same names and fields occur once for each program, so a lookup must filter by program to
    // reach the right row. Repeatable keeps OptionReader from refusing a second --help. The
    // window's rows set no Forms, which leaves them out of its synopses but not out of its help.
    static const std::array Rows{
        OptionSpec{.Name = "--help",
                   .Help = "show this help and exit",
                   .Forms = FORM_RUN,
                   .Field = &O::Help,
                   .Repeatable = true},
        OptionSpec{.Name = "--version",
                   .Help = "show the version and exit",
                   .Forms = FORM_RUN,
                   .Field = &O::Version,
                   .Repeatable = true},
        OptionSpec{.Name = "--help",
                   .Help = "show this help and end",
                   .Programs = PROGRAM_WINDOW,
                   .Alias = "-h",
                   .Field = &O::Help,
                   .Repeatable = true},
        OptionSpec{.Name = "--version",
                   .Help = "show the version and end",
                   .Programs = PROGRAM_WINDOW,
                   .Alias = "-v",
                   .Field = &O::Version,
                   .Repeatable = true},
    };
    return Rows;
}

// The parts joined once, so that every row has one address for as long as the
// program runs.
const std::vector<OptionSpec>& JoinedRows()
{
    // The language runs this initializer once, even if several threads arrive together. Being
    // const, the vector cannot grow later and move its rows. The copies are shallow: names, help
    // and choices are still views, so the parts must point to text and arrays that last as long as
    // the program.
    static const std::vector<OptionSpec> Rows = [] {
        std::vector<OptionSpec> rows;
        // This order decides the order of the help and of each synopsis, and also which row wins
        // when two match, since the lookups stop at the first.
        for (const std::span<const OptionSpec> part :
             {OptionRows::OfARun(), OptionRows::OfManyRuns(), OptionRows::OfFinding(),
              OptionRows::OfCalibration(), OptionRows::OfPictures(), ProgramRows()}) {
            rows.insert(rows.end(), part.begin(), part.end());
        }
        return rows;
    }();
    return Rows;
}

void AddHelpLines(std::string& text, std::string head, std::string_view help)
{
    // A long head gets its help on the next line.
    if (head.size() + 1 > HELP_COLUMN) {
        // At least one space must remain before the help, so a head of 20 columns still shares the
        // line and one of 21 does not. "  --bootstrap B" has 15 and is padded to 21; "  --metrics
        // NAME,...|all" has 24 and gets a line to itself.
        text += head + "\n";
        head.clear();
    }
    // After a long head was written and cleared, this makes 21 spaces, so the first help line is
    // indented like those that follow it.
    head.resize(HELP_COLUMN, ' ');
    bool first = true;
    while (!help.empty()) {
        const std::size_t end = help.find('\n');
        const std::string_view line = help.substr(0, end);
        text += (first ? head : std::string(HELP_COLUMN, ' ')) + std::string(line) + "\n";
        first = false;
        // When the newline is the last character, end + 1 equals the size, which substr allows and
        // answers with an empty view. A trailing newline therefore adds no blank line.
        help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
    }
}

} // namespace

std::span<const OptionSpec> OptionTable::All()
{
    return JoinedRows();
}

// Accepts a row's name or its negation, so the caller must compare the typed word with the row to
// know which was meant. Aliases are not matched. Operands are skipped because they have no name to
// look up, and a name unknown to this program gives null.
const OptionSpec* OptionTable::Find(std::string_view name, OptionProgram program)
{
    for (const OptionSpec& spec : All()) {
        if ((spec.Programs & program) != 0 && !spec.IsOperand() &&
            (spec.Name == name || spec.Negation == name)) {
            return &spec;
        }
    }
    return nullptr;
}

// Variant equality compares the kind of field before the member pointer, so fields of different
// types never match. A field that no row of the program sets is a mistake in the program rather
// than in what the user typed, hence a logic_error and not a null result.
const OptionSpec& OptionTable::Of(OptionField field, OptionProgram program)
{
    for (const OptionSpec& spec : All()) {
        if ((spec.Programs & program) != 0 && spec.Field == field) {
            return spec;
        }
    }
    throw std::logic_error("no option sets this field");
}

std::vector<std::string_view> OptionTable::Spellings(const OptionSpec& spec)
{
    if (spec.IsOperand()) {
        return {};
    }
    if (spec.Alias.empty()) {
        return {spec.Name};
    }
    // The shorter spelling goes first, as in "-h, --help"; at equal length the name leads.
    if (spec.Alias.size() < spec.Name.size()) {
        return {spec.Alias, spec.Name};
    }
    return {spec.Name, spec.Alias};
}

std::string OptionTable::Head(const OptionSpec& spec)
{
    std::string head;
    // An operand has no spellings, so its head is the value name alone, without a leading space.
    for (const std::string_view spelling : Spellings(spec)) {
        if (!head.empty()) {
            head += ", ";
        }
        head += spelling;
    }
    if (!spec.ValueName.empty()) {
        if (!head.empty()) {
            head += ' ';
        }
        head += spec.ValueName;
    }
    return head;
}

std::string OptionTable::Help(const OptionSpec& spec, OptionProgram program)
{
    // The window's own wording replaces the runner's only if the row has one; otherwise both
    // programs show the same help.
    const std::string_view help =
        program == PROGRAM_WINDOW && !spec.WindowHelp.empty() ? spec.WindowHelp : spec.Help;
    std::string text;
    for (std::size_t at = 0; at < help.size();) {
        const std::size_t open = help.find('{', at);
        // Searching from the opening brace skips any stray '}' before it. If there is no opening
        // brace, the search starts at npos and finds nothing, so the rest of the text is copied as
        // it is.
        const std::size_t close = help.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            text += help.substr(at);
            break;
        }
        text += help.substr(at, open - at);
        // For "a {min} b" with Min = 1, open is 2 and close is 6, so the key is the 3 characters
        // from 3 on. The result is "a 1 b", and reading goes on at 7.
        const std::string_view key = help.substr(open + 1, close - open - 1);
        if (key == "min") {
            text += std::to_string(spec.Min);
        } else if (key == "max") {
            text += std::to_string(spec.Max);
        } else if (key == "default") {
            text += OptionValues::DefaultText(spec);
        } else if (key == "choices") {
            text += OptionValues::ChoiceList(spec);
        } else if (key == "first" || key == "reset") {
            text += FirstSeeding::Values(key == "reset");
        } else if (key == "endings") {
            text += OptionValues::EndingList(spec);
        } else {
            // An unknown key is kept with its braces, so help may contain braces that are not
            // placeholders.
            text += help.substr(open, close - open + 1);
        }
        // Reading resumes after the closing brace in the source text. What was put in is not
        // scanned again, so braces within an inserted value stay as they are.
        at = close + 1;
    }
    return text;
}

std::string_view OptionTable::ChoiceWord(const OptionSpec& spec, std::int32_t value)
{
    for (const OptionChoice& choice : spec.Choices) {
        if (choice.Value == value) {
            return choice.Word;
        }
    }
    // A value that no choice stands for gives an empty view, which the caller has to expect. If
    // two words share a value, the first listed is returned.
    return {};
}

std::string_view OptionTable::FrameWord(std::int32_t frameSize)
{
    // Relies on the runner having a row that sets FrameSize; without one, Of throws.
    return ChoiceWord(Of(&GivenOptions::FrameSize, PROGRAM_SIM), frameSize);
}

std::string_view OptionTable::SeedingWord(std::int32_t seeding)
{
    return ChoiceWord(Of(&GivenOptions::Seeding, PROGRAM_SIM), seeding);
}

std::string OptionTable::HelpText(OptionProgram program)
{
    std::string text;
    for (const OptionSpec& spec : All()) {
        // Only the program is tested here, not the forms, so operands and rows that no synopsis
        // lists are still explained.
        if ((spec.Programs & program) == 0) {
            continue;
        }
        AddHelpLines(text, Joined({"  ", Head(spec)}), Help(spec, program));
        // The negation gets an entry of its own just below its option. Its help does not pass
        // through Help, so a placeholder in NegationHelp would be printed as written.
        if (!spec.Negation.empty()) {
            AddHelpLines(text, Joined({"  ", spec.Negation}), spec.NegationHelp);
        }
    }
    return text;
}

} // namespace pelloria
