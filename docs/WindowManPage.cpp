#include "WindowManPage.h"

#include "ManPage.h"
#include "OptionTable.h"
#include "ReplayExample.h"
#include "WindowSwitches.h"

namespace pelloria {

namespace {

// "/p, -p" and "FILE PRINTER" become "\fB/p\fR, \fB\-p\fR \fIFILE\fR \fIPRINTER\fR".
std::string SwitchTag(const WindowSwitch& entry)
{
    std::string tag;
    std::string_view names = entry.Names;
    while (!names.empty()) {
        const std::size_t comma = names.find(", ");
        tag.append(tag.empty() ? "" : ", ").append("\\fB");
        tag.append(ManPage::Escape(names.substr(0, comma))).append("\\fR");
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 2);
    }
    std::string_view operands = entry.Operands;
    while (!operands.empty()) {
        const std::size_t space = operands.find(' ');
        const std::string_view word = operands.substr(0, space);
        const std::size_t letters = word.find_first_not_of('[');
        const std::size_t end = word.find_last_not_of(']') + 1;
        tag.append(tag.empty() ? "" : " ").append(word.substr(0, letters)).append("\\fI");
        tag.append(word.substr(letters, end - letters)).append("\\fR").append(word.substr(end));
        operands =
            space == std::string_view::npos ? std::string_view{} : operands.substr(space + 1);
    }
    return tag;
}

} // namespace

std::string WindowManPage::Text(std::string_view version)
{
    ManPage page("pelloria", "a predator-prey ecosystem in a window", version);

    page.Section("SYNOPSIS");
    page.Synopsis("[\\fIoption\\fR]... [\\fIFILE\\fR]");
    page.Synopsis("\\fB/p\\fR \\fIFILE\\fR");
    page.Synopsis("\\fB/pt\\fR \\fIFILE\\fR \\fIPRINTER\\fR [\\fIDRIVER\\fR [\\fIPORT\\fR]]");

    page.Section("DESCRIPTION");
    page.Paragraph("Pelloria simulates a small predator-prey ecosystem in a rectangular arena "
                   "and charts both populations over time. Green PBOWLs wander and breed on a "
                   "clock; red CBOWLs lose life, eat the PBOWLs they touch and breed when well "
                   "fed.");
    page.Paragraph("The window, in Japanese, starts, stops and resets the run, edits ten "
                   "settings, and picks the graph scale and the arena size. pelloria-sim(1) "
                   "runs the same world without a window.");
    page.Paragraph("The switches /p and /pt are recognised in any case, and only as whole "
                   "arguments, so that absolute file names stay file names.");

    page.Section("OPTIONS");
    for (const WindowSwitch& entry : WindowSwitches::All()) {
        page.Tagged(SwitchTag(entry), entry.Help);
    }
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_WINDOW) != 0) {
            page.Option(spec);
        }
    }

    page.Section("SETTINGS");
    page.Paragraph("The ten settings of the settings dialog, with the names that "
                   "pelloria-sim(1) gives them:");
    page.Settings();

    page.Section("FILES");
    page.Tagged(
        "\\fI" + ManPage::Escape("~/.config/Local AppWizard-Generated Applications/Pelloria.conf") +
            "\\fR",
        "The recent file list and the print preview's page count, kept between "
        "sessions. $XDG_CONFIG_HOME replaces ~/.config when it is set.");

    page.Section("EXIT STATUS");
    page.Tagged("\\fB0\\fR", "Success.");
    page.Tagged("\\fB1\\fR", "A file cannot be opened, or printing fails.");
    page.Tagged("\\fB2\\fR", "A usage error.");

    page.Section("EXAMPLES");
    page.Example("Open the window:", "pelloria");
    page.Example("Print the view on the printer named office, then end:",
                 "pelloria /pt notes.pel office");
    ReplayExample::AddTo(page);

    page.SeeAlso("\\fBpelloria\\-sim\\fR(1)");
    return page.Text();
}

} // namespace pelloria
