// SPDX-License-Identifier: MIT
#include "docs/SimManPage.h"

#include "Version.h"
#include "docs/ManPage.h"
#include "docs/ReplayExample.h"
#include "options/SettingsHelp.h"

namespace pelloria {

// Puts together the whole manual page of the windowless program. One ManPage collects the sections
// in the order they are called here, and its finished text is returned. The synopsis, options,
// settings and exit statuses come from the tables for PROGRAM_SIM, while the prose and examples
// are written by hand and must be kept in step with them.
std::string SimManPage::Text(std::string_view version)
{
    ManPage page(PELLORIA_SIM_PROGRAM, "run the Pelloria predator-prey ecosystem without a window",
                 version);

    page.Section("SYNOPSIS");
    page.Synopses(PROGRAM_SIM);

    page.Section("DESCRIPTION");
    // The program names are joined to the text as adjacent string literals, so both macros must
    // stay literals. The hyphens in them are escaped by Paragraph.
    page.Paragraph(PELLORIA_SIM_PROGRAM
                   " runs the ecosystem of " PELLORIA_WINDOW_PROGRAM
                   "(1) without a window, step for "
                   "step as the window runs it after START. Green PBOWLs wander and breed; red "
                   "CBOWLs lose life, eat the PBOWLs they touch and breed when well fed.");
    page.Paragraph("The run uses a virtual clock, so the same --clock-start gives the same run "
                   "on any machine at any speed. Without --clock-start the current time is "
                   "used and printed on standard error, so that the run can be repeated.");
    page.Paragraph("With --sweep it runs every combination of the swept settings, each --runs "
                   "times with clock starts T, T+1, ..., and writes one summary row per run.");
    page.Paragraph("An option takes its value as the next argument or after '='. An output "
                   "appears whole or not at all.");

    page.Section("OPTIONS");
    page.Options(PROGRAM_SIM);

    page.Section("SETTINGS");
    // The number of settings is written out here, while Settings lists whatever the table holds; a
    // new setting needs this sentence changed too.
    page.Paragraph("The ten settings of the window's settings dialog, by the names that --set "
                   "and --sweep take:");
    page.Settings();
    page.Paragraph(SettingsHelp::SeedingSentence("--seeding"));

    page.Section("FILES");
    page.Paragraph(PELLORIA_SIM_PROGRAM
                   " reads no settings file: a run starts from the settings above, "
                   "changed by the command line, and seeded as SETTINGS says. It writes only "
                   "the files its options name.");

    page.Section("EXIT STATUS");
    page.ExitStatuses(PROGRAM_SIM);

    page.Section("EXAMPLES");
    // Each newline becomes a shell continuation on the page, and the four spaces indent the line
    // after it.
    page.Example("Run 20000 steps from a fixed clock start and keep the history, the final "
                 "world and its picture:",
                 PELLORIA_SIM_PROGRAM " --steps 20000 --clock-start 1700000035\n"
                                      "    --set pbowl-limit=60 --csv history.csv\n"
                                      "    --state state.json --png scene.png");
    // With five runs from clock start 1700000000, each combination is run with clock starts
    // 1700000000 to 1700000004.
    page.Example("Sweep two settings, five runs of each combination on two threads:",
                 PELLORIA_SIM_PROGRAM
                 " --sweep pbowl-limit=20:100:20 --sweep cbowl-speed=2,4\n"
                 "    --runs 5 --steps 60000 --clock-start 1700000000 --jobs 2\n"
                 "    --summary summary.csv --csv-dir runs");
    // This must stay before SeeAlso: it opens no section of its own, so its examples land under
    // the heading last written.
    ReplayExample::AddTo(page);

    // SeeAlso takes finished roff, so the name is escaped here and the font marks around it are
    // not.
    page.SeeAlso("\\fB" + ManPage::Escape(PELLORIA_WINDOW_PROGRAM) + "\\fR(1)");
    return page.Text();
}

} // namespace pelloria
