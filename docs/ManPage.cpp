#include "ManPage.h"

#include "Clock.h"
#include "SettingTable.h"

#include <cctype>

namespace pelloria {

namespace {

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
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
    if (text.empty()) {
        return text;
    }
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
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

std::string ManPage::OptionTag(const OptionSpec& spec)
{
    std::string tag = "\\fB" + Escape(spec.Name) + "\\fR";
    if (spec.TakesValue()) {
        tag += " \\fI" + Escape(spec.ValueName) + "\\fR";
    }
    return tag;
}

void ManPage::Line(std::string_view roff)
{
    // A leading dot or quote would be read as a request.
    if (!roff.empty() && (roff.front() == '.' || roff.front() == '\'')) {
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
    if (Roff.compare(lineStart + 1, 4, ".SH ") != 0) {
        Roff += ".PP\n";
    }
}

void ManPage::Paragraph(std::string_view text)
{
    NewParagraph();
    Line(Escape(text));
}

void ManPage::Synopsis(std::string_view roffArguments)
{
    NewParagraph();
    Line("\\fB" + Escape(Name) + "\\fR " + std::string(roffArguments));
}

void ManPage::Tagged(std::string_view roffTag, std::string_view body)
{
    Roff += ".TP\n";
    Line(roffTag);
    Line(Escape(Sentence(std::string(body))));
}

void ManPage::Option(const OptionSpec& spec)
{
    std::string body = Sentence(Unwrapped(spec.Help));
    // A help that does not name every choice gets them listed.
    std::string choices;
    bool named = true;
    for (std::string_view rest = spec.Choices; !rest.empty();) {
        const std::size_t bar = rest.find('|');
        const std::string_view choice = rest.substr(0, bar);
        named = named && body.find(choice) != std::string::npos;
        choices += (choices.empty() ? "" : ", ") + std::string(choice);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
    if (!named) {
        body += " One of " + choices + ".";
    }
    Tagged(OptionTag(spec), body);
}

void ManPage::Settings()
{
    const ManualClock clock;
    CBowlWorld defaults(clock);
    defaults.InitDefaults();
    for (const SettingSpec& spec : SettingTable::All()) {
        Tagged("\\fB" + Escape(spec.Name) + "\\fR",
               spec.Describe() + "; default " + std::to_string(defaults.*spec.Field));
    }
}

void ManPage::Example(std::string_view description, std::string_view command)
{
    Paragraph(description);
    Roff += ".PP\n.RS 4\n.EX\n";
    while (true) {
        const std::size_t end = command.find('\n');
        if (end == std::string_view::npos) {
            Line(Escape(command));
            break;
        }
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
