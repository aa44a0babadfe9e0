// SPDX-License-Identifier: MIT
#include "docs/WindowManPage.h"

#include "Version.h"
#include "docs/ManPage.h"
#include "docs/ReplayExample.h"

namespace pelloria {

// Puts together the manual page of the window program, section by section in the order of the
// calls. Synopsis, options, settings and exit statuses are read from the tables for
// PROGRAM_WINDOW; the descriptions, the file entry and the first two examples are written here by
// hand.
std::string WindowManPage::Text(std::string_view version)
{
    ManPage page(PELLORIA_WINDOW_PROGRAM, "a predator-prey ecosystem in a window", version);

    page.Section("SYNOPSIS");
    page.Synopses(PROGRAM_WINDOW);

    page.Section("DESCRIPTION");
    page.Paragraph("Pelloria simulates a small predator-prey ecosystem in a rectangular arena "
                   "and charts both populations over time. Green PBOWLs wander and breed on a "
                   "clock; red CBOWLs lose life, eat the PBOWLs they touch and breed when well "
                   "fed.");
    page.Paragraph(
        "The window, in Japanese or in English, starts, stops and resets the run, "
        "edits ten settings, and picks the graph scale and the arena size. " PELLORIA_SIM_PROGRAM
        "(1) runs the same world without a window.");
    page.Paragraph("The switches /p and /pt are recognised in any case, and only as whole "
                   "arguments, so that absolute file names stay file names.");

    page.Section("OPTIONS");
    page.Options(PROGRAM_WINDOW);

    page.Section("SETTINGS");
    // "Ten" is fixed text here and in the description above, while the list below follows the
    // setting table.
    page.Paragraph(
        "The ten settings of the settings dialog, with the names that " PELLORIA_SIM_PROGRAM
        "(1) gives them:");
    page.Settings();

    page.Section("FILES");
    // The tag is roff, so the path is escaped here, before the italic marks go round it. The body
    // is plain prose that Tagged escapes itself; escaping it here would print stray backslashes.
    page.Tagged(
        "\\fI" + ManPage::Escape("~/.config/Local AppWizard-Generated Applications/Pelloria.conf") +
            "\\fR",
        "The recent file list and the print preview's page count, kept between "
        "sessions. $XDG_CONFIG_HOME replaces ~/.config when it is set.");

    page.Section("EXIT STATUS");
    page.ExitStatuses(PROGRAM_WINDOW);

    page.Section("EXAMPLES");
    page.Example("Open the window:", PELLORIA_WINDOW_PROGRAM);
    page.Example("Print the view on the printer named office, then end:",
                 PELLORIA_WINDOW_PROGRAM " /pt notes.pel office");
    // Adds to the open EXAMPLES section, or leaves it as it is when the window lacks one of the
    // replay options.
    ReplayExample::AddTo(page);

    page.SeeAlso("\\fB" + ManPage::Escape(PELLORIA_SIM_PROGRAM) + "\\fR(1)");
    return page.Text();
}

} // namespace pelloria
