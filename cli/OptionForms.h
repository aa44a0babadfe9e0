// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

// The runner's options that were given, against the forms of its synopsis that
// each row of the option table belongs to. A form other than a single run is
// chosen by the row needed in it alone: --sweep, --design or --merge.
class OptionForms {
public:
    // Notes the row of one occurrence; a row given again stays where it was first.
    void Add(const OptionSpec& spec);
    bool Given(const OptionSpec& spec) const;

    // Refuses the first row given outside `form` that belongs to no single run:
    // "--runs needs --sweep or --design", naming every form of the row's own.
    void RefuseNeeding(OptionForm form) const;
    // Refuses the first row given outside `form`: as RefuseNeeding does, or, for
    // a row of a single run, "--video-every cannot be used with --sweep".
    void RefuseOutside(OptionForm form) const;
    // The first row given that a merge does not take: one of `merged` (FORM_SWEEP,
    // FORM_DESIGN or FORM_MERGE, as OptionSpec::Merged says), or of the merge
    // itself. nullptr when there is none.
    const OptionSpec* OutsideMerge(OptionForm merged) const;

    // The option that chooses a form: "--sweep" for FORM_SWEEP; empty for a single
    // run, which none chooses.
    static std::string Chooser(OptionForm form);
    // The options that choose any of `forms`, in the table's order: "--sweep or
    // --design".
    static std::string Choosers(std::uint16_t forms);

private:
    void Refuse(OptionForm form, bool singleRunToo) const;

    std::vector<const OptionSpec*> Rows;
};

} // namespace pelloria
