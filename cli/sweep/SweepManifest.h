// SPDX-License-Identifier: MIT
#pragma once

#include "SweepPlan.h"

#include <QJsonObject>

#include <string>

namespace pelloria {

// sweep.json in a sweep's --csv-dir: the sweep's definition (settings, swept
// values, replicates, steps, clock start, arena) and the program's version, so that
// a folder never mixes the histories of two sweeps. The fingerprint is a hash of
// the definition alone: every shard of one sweep has the same one.
class SweepManifest {
public:
    static constexpr const char* FILE_NAME = "sweep.json";

    SweepManifest(const SweepPlan& plan, std::string version);

    const std::string& Fingerprint() const { return DefinitionHash; }
    std::string Text() const;

    // Checks the manifest already in `dir` and writes this one when there is none.
    // Another sweep's manifest is refused; so is another version's when resuming,
    // since its histories would be taken as they are. Returns whether the folder
    // already held this sweep, i.e. whether its histories may be reused.
    bool Claim(const std::string& dir, bool resume) const;

private:
    QJsonObject Definition;
    std::string Version;
    std::string DefinitionHash;
};

} // namespace pelloria
