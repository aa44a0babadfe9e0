// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pelloria {

// sweep.json in a sweep's --csv-dir: the sweep's definition (settings, swept
// values or the design, replicates, steps, clock start, arena, and when given the
// stop condition, the first step measured and the metrics) and the program's
// version, so that a folder never mixes the histories of two sweeps; and, when its
// histories keep only every K-th step (--csv-every), that K. The fingerprint is a
// hash of the definition alone: every shard of one sweep has the same one, and its
// summary does not depend on what its histories keep.
class SweepManifest {
public:
    static constexpr const char* FILE_NAME = "sweep.json";
    // The member that gives K, written only when K is not 1: a folder of whole
    // histories has the manifest that earlier builds wrote.
    static constexpr const char* CSV_EVERY = "csv_every";

    // `historyEvery`: the K of the histories (1: every step). `search`: what defines
    // a search (--find) beyond the plan of its first round, by name, as the member
    // "search" of the definition; none for a sweep or a design.
    SweepManifest(const SweepPlan& plan, std::string version, std::int64_t historyEvery = 1,
                  const std::map<std::string, std::string>& search = {});

    const std::string& Fingerprint() const { return DefinitionHash; }
    std::string Text() const;

    // Checks the manifest already in `dir` and writes this one when there is none.
    // Another sweep's manifest is refused; so is another version's, or another K's,
    // when resuming, since its histories would be taken as they are. Returns whether the folder
    // already held this sweep, i.e. whether its histories may be reused. When it
    // did not, `clear` removes the histories the folder holds, after the manifest
    // that claimed them and before this one: a later resume of this sweep must not
    // take what another version, or no sweep, left there.
    bool Claim(const std::string& dir, bool resume,
               const std::function<void()>& clear = nullptr) const;

    // The manifest larger than which nothing is read: far more than any sweep's.
    static constexpr std::size_t LARGEST = 4 * 1024 * 1024;

    // Checks `existing`, the text of the manifest at `path` in `dir`, as Claim does:
    // throws CliError for another sweep's, and returns whether it is this sweep of
    // this version.
    bool Matches(std::string_view existing, const std::string& dir, const std::string& path,
                 bool resume) const;

    // A file design's rows are written out in the manifest up to this many values;
    // a larger design's, which would make the manifest larger than LARGEST, are
    // written as their number and their hash.
    static constexpr std::size_t MOST_WRITTEN_VALUES = 32768;

private:
    // The definition as the fingerprint hashes it: compact JSON, members sorted by
    // name. Folders of earlier builds are recognised by these very bytes.
    std::string Definition;
    // The definition as the manifest holds it, compact: the same, or with a large
    // design's rows replaced by their number and hash.
    std::string Stored;
    std::string Version;
    std::int64_t HistoryEvery;
    std::string DefinitionHash;
};

} // namespace pelloria
