// SPDX-License-Identifier: MIT
#include "options/OptionSynopsis.h"

#include "options/OptionTable.h"
#include "options/OptionValues.h"

namespace pelloria {

namespace {

// Builds usage text from the option table in two stages, so that the wording of an option is
// separate from its layout. Forms selects the rows of each synopsis by their program and form
// bits, and UnitOf turns each row into pieces marked as literal, variable or punctuation. Usage
// then flattens each unit with Plain and wraps between units, never inside one, at this width.
// Nothing is kept between calls, and the order of units is the table's own.
constexpr std::size_t WIDTH = 80;

using Piece = OptionSynopsis::Piece;

// Appends to whatever the unit already holds, merging neighbouring characters of the same look
// into one piece. "[X Y]" on an empty unit gives the five pieces "[", "X", " ", "Y" and "]", while
// "NAME=LO:HI" stays one variable, as '=' and ':' do not count as punctuation here.
void AddValueWords(OptionSynopsis::Unit& unit, std::string_view words)
{
    for (const char c : words) {
        const bool punctuation = c == '[' || c == ']' || c == ' ';
        const Piece::Kind look = punctuation ? Piece::Punctuation : Piece::Variable;
        // The empty test must come first, because back() on an empty vector is undefined. If the
        // unit already ends in punctuation, a leading '[' joins that piece instead of starting
        // another.
        if (unit.empty() || unit.back().Look != look) {
            unit.push_back({"", look});
        }
        unit.back().Text += c;
    }
}

// The longest unit a line holds after "Usage: PROGRAM ", or a continuation's indent.
constexpr std::size_t LONGEST_UNIT = WIDTH - 24;

// Whether a choice's words fit on a line; else its value name stands for them, and
// its help lists them.
bool ChoicesFit(const OptionSpec& spec)
{
    // The 3 covers the two brackets and the space after the name. Each word below adds 1 for a
    // '|', one more than are printed, so the estimate is a column high: "--size" with the words
    // "a" and "bb" counts 6+3+2+3 = 14, while "[--size a|bb]" takes 13.
    std::size_t size = spec.Name.size() + 3;
    for (const OptionChoice& choice : spec.Choices) {
        size += choice.Word.size() + 1;
    }
    // A row without a value name lists its words however long they are, since it has nothing
    // shorter to show in their place. For the others the limit is 80-24 = 56 columns.
    return size <= LONGEST_UNIT || spec.ValueName.empty();
}

// Brackets carry two meanings: square ones mark an option that may be left out, and round ones
// only hold a needed, repeatable option together so that the dots after it cover its value too.
// Thus --vary in a design gives "[--vary NAME=LO:HI]...", a needed --sweep gives "(--sweep
// ...)...", and --merge, needed but not repeatable, gets no brackets at all.
OptionSynopsis::Unit UnitOf(const OptionSpec& spec, bool needed)
{
    OptionSynopsis::Unit unit;
    // A flag can be repeatable merely so that typing it twice is no error, as --help is. Asking
    // for a value as well keeps the dots off such flags.
    const bool many = spec.Repeatable && spec.TakesValue();
    const bool group = !needed || many;
    if (group) {
        unit.push_back({needed ? "(" : "[", Piece::Punctuation});
    }
    if (spec.IsOperand()) {
        AddValueWords(unit, spec.ValueName);
    } else {
        unit.push_back({std::string(spec.Name), Piece::Literal});
    }
    if (spec.Value == OptionValue::Choice && ChoicesFit(spec)) {
        unit.push_back({" ", Piece::Punctuation});
        for (const OptionChoice& choice : spec.Choices) {
            // The first word is recognised by its address, so the loop variable has to stay a
            // reference; a copy would never match and would put a '|' before the first word.
            if (&choice != spec.Choices.data()) {
                unit.push_back({"|", Piece::Punctuation});
            }
            unit.push_back({std::string(choice.Word), Piece::Literal});
        }
    } else if (!spec.IsOperand() && !spec.ValueName.empty()) {
        // Reached by options with an ordinary value, by choices whose words are too long for a
        // line, and by --merge, whose value name shows its operands although TakesValue is false
        // for it. A flag with no value name adds nothing.
        unit.push_back({" ", Piece::Punctuation});
        AddValueWords(unit, spec.ValueName);
    }
    // The negation goes inside the brackets, because an option and its negation are one choice:
    // "[--a | --no-a]".
    if (!spec.Negation.empty()) {
        unit.push_back({" | ", Piece::Punctuation});
        unit.push_back({std::string(spec.Negation), Piece::Literal});
    }
    if (group) {
        unit.push_back({needed ? ")" : "]", Piece::Punctuation});
    }
    if (many) {
        unit.push_back({"...", Piece::Punctuation});
    }
    return unit;
}

std::vector<OptionForm> FormsOf(OptionProgram program)
{
    if (program == PROGRAM_WINDOW) {
        return {FORM_WINDOW, FORM_PRINT, FORM_PRINT_TO};
    }
    // This is the order in which the synopses are printed, not the numeric order of the bits. A
    // form missing from these lists gets no synopsis, even if rows carry its bit.
    return {FORM_RUN, FORM_SWEEP, FORM_DESIGN, FORM_FIND, FORM_MERGE, FORM_CALIBRATE};
}

} // namespace

std::vector<OptionSynopsis::Form> OptionSynopsis::Forms(OptionProgram program)
{
    std::vector<Form> forms;
    for (const OptionForm form : FormsOf(program)) {
        Form units;
        for (const OptionSpec& spec : OptionTable::All()) {
            // Both masks must match. A row whose Forms is 0, such as the window's --help, appears
            // in no synopsis, though the help text still lists it.
            if ((spec.Programs & program) != 0 && (spec.Forms & form) != 0) {
                units.push_back(UnitOf(spec, (spec.Needed & form) != 0));
            }
        }
        forms.push_back(std::move(units));
    }
    return forms;
}

OptionSynopsis::Unit OptionSynopsis::ValueWords(std::string_view valueName)
{
    Unit unit;
    AddValueWords(unit, valueName);
    return unit;
}

std::string OptionSynopsis::Plain(const Unit& unit)
{
    std::string text;
    for (const Piece& piece : unit) {
        text += piece.Text;
    }
    return text;
}

std::string OptionSynopsis::Usage(OptionProgram program, std::string_view programName)
{
    const std::string first = "Usage: " + std::string(programName);
    // The difference of the two sizes is the length of "Usage: ", 7 columns, which puts the
    // program name of each later form right under the first.
    const std::string indent(first.size() - programName.size(), ' ');
    // One column wider than "Usage: NAME", so a wrapped unit starts under the first unit and needs
    // no space added before it.
    const std::string continuation(first.size() + 1, ' ');
    std::string text;
    for (const Form& form : Forms(program)) {
        std::string line = text.empty() ? first : indent + std::string(programName);
        for (const Unit& unit : form) {
            const std::string word = Plain(unit);
            // The joining space counts towards the width: on a line of 70, a word of 9 makes
            // exactly 80 and stays, and one of 10 makes 81 and wraps. The second test keeps the
            // first unit beside the program name. Without it, a unit too wide for the line would
            // leave the name alone on a line of its own; instead such a unit runs past the width.
            if (line.size() + 1 + word.size() > WIDTH && line.size() > continuation.size()) {
                text += line + "\n";
                line = continuation + word;
            } else {
                line += " " + word;
            }
        }
        text += line + "\n";
    }
    return text;
}

} // namespace pelloria
