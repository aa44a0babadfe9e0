// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "options/OptionSpec.h"

#include <string>

namespace pelloria {

// The values of the runner's options that are more than one field of
// GivenOptions, or are checked further than their row says: a sweep's values, a
// design's method and varied settings, a shard, a plot size, a movie's ending and
// the summary's metrics, --find's outcome and shares, a calibration's targets and
// fractions.
class CompoundValues {
public:
    // Reads the value of one occurrence of the row's option into `target`, after
    // the row's own reader took it; does nothing for the other rows. Throws
    // CliError with one line for a value it refuses.
    static void Read(const OptionSpec& spec, const std::string& value, CliOptions& target);

private:
    explicit CompoundValues(CliOptions& target) : Target(target) {}

    void ParseSweep(const std::string& text);
    void ParseDesign(const std::string& text);
    void ParseVary(const std::string& text);
    void ParseShard(const std::string& text);
    void ParsePlotSize(const std::string& text);
    void ParseMetrics(const std::string& text);
    void ParseFind(const std::string& text);
    void ParsePeelAlpha(const std::string& text);
    void ParseMinMass(const std::string& text);
    void ParseTargets(const std::string& text);
    void ParseMinAcceptance(const std::string& text);
    void ParseAccept(const std::string& text);

    CliOptions& Target;
};

} // namespace pelloria
