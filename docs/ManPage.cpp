// SPDX-License-Identifier: MIT
#include "docs/ManPage.h"

#include "model/SettingTable.h"
#include "options/ExitStatus.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"

#include <algorithm>
#include <cctype>

namespace pelloria {

namespace {

// Builds a manual page by appending roff to one string, so the order of calls is the order on the
// page. The constructor writes the title and the NAME section, which the later methods rely on
// finding there. Prose is escaped on its way in, while tags and references arrive as finished roff
// and must be escaped by whoever makes them. Text lines go through Line, which guards their first
// character. Options, exit statuses and settings are read from their tables and end up as tagged
// paragraphs.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        // toupper is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// Help texts break lines for a terminal; a manual page fills its own lines.
std::string Unwrapped(std::string_view help)
{
    std::string text(help);
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

// Help texts are phrases; a manual page's paragraphs are sentences.
std::string Sentence(std::string text)
{
    // front and back are undefined on an empty string.
    if (text.empty()) {
        return text;
    }
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    // "write a file" becomes "Write a file.", and a second pass changes nothing. Option relies on
    // that: its body is made a sentence there and again in Tagged.
    if (text.back() != '.') {
        text += '.';
    }
    return text;
}

} // namespace

ManPage::ManPage(std::string_view name, std::string_view summary, std::string_view version)
    : Name(name)
{
    Roff = ".TH " + Escape(Upper(name)) + " 1 \"\" \"Pelloria " + std::string(version) +
           "\" \"User Commands\"\n";
    Section("NAME");
    Line(Escape(name) + " \\- " + Escape(summary));
}

// Call this once on plain text and never on roff: a second pass would turn "\-" into "\e\-", which
// prints a backslash before the hyphen. A leading dot is left for Line to guard.
std::string ManPage::Escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

// Each styled piece returns to the roman font at its end, so pieces can be joined in any order
// without one style running into the next.
std::string ManPage::RoffOf(const OptionSynopsis::Unit& unit)
{
    std::string roff;
    for (const OptionSynopsis::Piece& piece : unit) {
        switch (piece.Look) {
        case OptionSynopsis::Piece::Literal:
            roff += "\\fB" + Escape(piece.Text) + "\\fR";
            break;
        case OptionSynopsis::Piece::Variable:
            roff += "\\fI" + Escape(piece.Text) + "\\fR";
            break;
        default:
            roff += Escape(piece.Text);
            break;
        }
    }
    return roff;
}

std::string ManPage::OptionTag(const OptionSpec& spec)
{
    OptionSynopsis::Unit unit;
    for (const std::string_view spelling : OptionTable::Spellings(spec)) {
        if (!unit.empty()) {
            unit.push_back({", ", OptionSynopsis::Piece::Punctuation});
        }
        unit.push_back({std::string(spelling), OptionSynopsis::Piece::Literal});
    }
    if (!spec.ValueName.empty()) {
        // The space parts an option's names from its value; an operand's value is added without
        // it.
        if (!spec.IsOperand()) {
            unit.push_back({" ", OptionSynopsis::Piece::Punctuation});
        }
        const OptionSynopsis::Unit value = OptionSynopsis::ValueWords(spec.ValueName);
        unit.insert(unit.end(), value.begin(), value.end());
    }
    return RoffOf(unit);
}

void ManPage::Line(std::string_view roff)
{
    // A leading dot or quote would be read as a request.
    if (!roff.empty() && (roff.front() == '.' || roff.front() == '\'')) {
        // "\&" prints nothing but moves the dot or quote off the start of the line. Just the first
        // character is tested, so a caller must pass a single line.
        Roff += "\\&";
    }
    Roff += roff;
    Roff += '\n';
}

void ManPage::Section(std::string_view title)
{
    Roff += ".SH " + std::string(title) + "\n";
}

void ManPage::NewParagraph()
{
    // A section heading already starts one.
    const std::size_t lineStart = Roff.rfind('\n', Roff.size() - 2);
    // The text ends in a newline, so the search starts one character before it and finds the end
    // of the line above. What follows is the last line written. The title line from the
    // constructor keeps the text long enough for this.
    if (Roff.compare(lineStart + 1, 4, ".SH ") != 0) {
        Roff += ".PP\n";
    }
}

void ManPage::Paragraph(std::string_view text)
{
    NewParagraph();
    Line(Escape(text));
}

void ManPage::Synopses(OptionProgram program)
{
    for (const OptionSynopsis::Form& form : OptionSynopsis::Forms(program)) {
        std::string line = "\\fB" + Escape(Name) + "\\fR";
        for (const OptionSynopsis::Unit& unit : form) {
            // An option stays on one line with its value.
            std::string roff = RoffOf(unit);
            // Each space becomes a backslash and a space, which roff does not break at. In "a b"
            // the space at 1 moves to 2, so the search goes on from 3; from 2 it would find the
            // same space again and never end.
            for (std::size_t at = roff.find(' '); at != std::string::npos;
                 at = roff.find(' ', at + 2)) {
                roff.replace(at, 1, "\\ ");
            }
            line += " " + roff;
        }
        NewParagraph();
        Line(line);
    }
}

// ".TP" takes the next input line as the tag and what follows as the indented body, so the tag
// must be exactly one line.
void ManPage::Tagged(std::string_view roffTag, std::string_view body)
{
    Roff += ".TP\n";
    Line(roffTag);
    Line(Escape(Sentence(std::string(body))));
}

void ManPage::ExitStatuses(OptionProgram program)
{
    for (const ExitStatus& status : ExitStatusTable::Of(program)) {
        std::string meaning(status.Meaning);
        std::replace(meaning.begin(), meaning.end(), '\n', ' ');
        Tagged("\\fB" + std::to_string(status.Code) + "\\fR", meaning);
    }
}

void ManPage::Options(OptionProgram program)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & program) != 0) {
            Option(spec, program);
        }
    }
}

void ManPage::Option(const OptionSpec& spec, OptionProgram program)
{
    std::string body = Sentence(Unwrapped(OptionTable::Help(spec, program)));
    // A help that does not name every choice gets them listed.
    bool named = true;
    for (const OptionChoice& choice : spec.Choices) {
        // With no choices the flag stays true and no list is added. One missing word is enough to
        // list them all, after the full stop that Sentence has already put there.
        named = named && body.find(choice.Word) != std::string::npos;
    }
    if (!named) {
        body += " One of " + OptionValues::ChoiceList(spec) + ".";
    }
    Tagged(OptionTag(spec), body);
    if (!spec.Negation.empty()) {
        Tagged("\\fB" + Escape(spec.Negation) + "\\fR", spec.NegationHelp);
    }
}

void ManPage::Settings()
{
    for (const SettingSpec& spec : SettingTable::All()) {
        Tagged("\\fB" + Escape(spec.Name) + "\\fR", spec.Help());
    }
}

void ManPage::Example(std::string_view description, std::string_view command)
{
    Paragraph(description);
    // ".EX" stops roff from filling lines, so the command keeps its own line breaks and indents;
    // ".EE" and ".RE" undo both settings after the loop.
    Roff += ".PP\n.RS 4\n.EX\n";
    while (true) {
        const std::size_t end = command.find('\n');
        if (end == std::string_view::npos) {
            Line(Escape(command));
            break;
        }
        // "\e" prints a backslash, so a command "a\n  b" shows as "a \" and "  b", which a shell
        // reads as one command when pasted. The last part has no newline and ends the loop without
        // a backslash.
        Line(Escape(command.substr(0, end)) + " \\e");
        command.remove_prefix(end + 1);
    }
    Roff += ".EE\n.RE\n";
}

void ManPage::SeeAlso(std::string_view roffReferences)
{
    Section("SEE ALSO");
    Line(roffReferences);
}

} // namespace pelloria
