// SPDX-License-Identifier: MIT
#include "cli/OptionForms.h"

#include "base/CliError.h"
#include "options/OptionTable.h"

#include <algorithm>

namespace pelloria {

// Keeps the table rows of the options given, in the order they first appeared, and tests them
// against a form with bit masks. Both public refusals go through Refuse, which throws for the
// first row that does not fit, so the order of the Add calls decides which mistake is reported.
// Rows are held and compared by address, so a spec passed in must outlive this object.
void OptionForms::Add(const OptionSpec& spec)
{
    if (!Given(spec)) {
        Rows.push_back(&spec);
    }
}

bool OptionForms::Given(const OptionSpec& spec) const
{
    return std::find(Rows.begin(), Rows.end(), &spec) != Rows.end();
}

void OptionForms::RefuseNeeding(OptionForm form) const
{
    Refuse(form, false);
}

void OptionForms::RefuseOutside(OptionForm form) const
{
    Refuse(form, true);
}

void OptionForms::Refuse(OptionForm form, bool singleRunToo) const
{
    for (const OptionSpec* spec : Rows) {
        if ((spec->Forms & form) != 0) {
            continue;
        }
        const std::string name(spec->Name);
        // Tested before singleRunToo, so a row that no single run takes is refused by
        // RefuseNeeding and RefuseOutside alike.
        if ((spec->Forms & FORM_RUN) == 0) {
            throw CliError(name + " needs " + Choosers(spec->Forms));
        }
        if (singleRunToo) {
            throw CliError(name + " cannot be used with " + Chooser(form));
        }
    }
}

const OptionSpec* OptionForms::OutsideMerge(OptionForm merged) const
{
    for (const OptionSpec* spec : Rows) {
        if ((spec->Forms & FORM_MERGE) == 0 && (spec->Merged & merged) == 0) {
            return spec;
        }
    }
    return nullptr;
}

std::string OptionForms::Choosers(std::uint16_t forms)
{
    std::vector<std::string_view> names;
    for (const OptionSpec& chooser : OptionTable::All()) {
        if ((chooser.Programs & PROGRAM_SIM) != 0 && chooser.Forms != 0 &&
            chooser.Needed == chooser.Forms && (chooser.Forms & forms) != 0) {
            names.push_back(chooser.Name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // Two names give "a or b", three give "a, b or c".
            text += i + 1 == names.size() ? " or " : ", ";
        }
        text += names[i];
    }
    return text;
}

std::string OptionForms::Chooser(OptionForm form)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_SIM) != 0 && spec.Forms == form && spec.Needed == form) {
            return std::string(spec.Name);
        }
    }
    // Reached for a form that no row is both confined to and needed in.
    return {};
}

} // namespace pelloria
