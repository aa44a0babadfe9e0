// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "cli/OptionForms.h"
#include "options/OptionReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

// Checks that the options of one command line, each of them valid alone, make one
// form of the runner's synopsis and need nothing that is missing. Throws CliError
// with one line for the first mistake.
class OptionCombination {
public:
    OptionCombination(const CliOptions& options, const OptionReader& reader,
                      const OptionForms& forms)
        : Options(options), Reader(reader), Forms(forms)
    {
    }

    void Check() const;

private:
    bool Given(std::string_view option) const { return Reader.Given(option); }
    // The settings given, swept or varied that the seeding given ignores.
    void CheckSeeding() const;
    void CheckSingleRun() const;
    void CheckSweep() const;
    void CheckCalibrate() const;
    void CheckPlotSize() const;
    void CheckDesignDefinition() const;
    // --indices with a design that has none to give (IndicesSupported).
    void CheckIndices() const;
    void CheckDesign() const;
    // `runs` is unknown for a file design until its file is read.
    void CheckManyRuns(const std::string& what, std::optional<std::int64_t> runs) const;
    void CheckFind() const;
    void CheckMerge() const;

    const CliOptions& Options;
    const OptionReader& Reader;
    const OptionForms& Forms;
};

} // namespace pelloria
