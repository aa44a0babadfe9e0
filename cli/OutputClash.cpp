// SPDX-License-Identifier: MIT
#include "OutputClash.h"

#include "CliError.h"
#include "FileIdentity.h"
#include "sweep/SweepPlan.h"

#include <filesystem>
#include <system_error>

namespace pelloria {

namespace {

std::string Named(const std::string& option, const std::string& path)
{
    return option + " '" + path + "'";
}

} // namespace

void OutputClash::Check(const std::vector<NamedOutput>& outputs)
{
    std::vector<std::pair<const NamedOutput*, FileIdentity>> seen;
    for (const NamedOutput& output : outputs) {
        if (!output.Path) {
            continue;
        }
        const FileIdentity identity = FileIdentity::Of(*output.Path);
        for (const auto& [earlier, earlierIdentity] : seen) {
            if (FileIdentity::Clash(identity, earlierIdentity)) {
                throw CliError(Named(earlier->Option, *earlier->Path) + " and " +
                               Named(output.Option, *output.Path) +
                               " are the same file; each output needs its own");
            }
        }
        seen.emplace_back(&output, identity);
    }
}

void OutputClash::CheckSweep(const std::string& summary, const std::optional<std::string>& csvDir,
                             const SweepPlan& plan)
{
    if (!csvDir) {
        return;
    }
    Check({{"--summary", summary}, {"--csv-dir", *csvDir}});

    // Where the summary really lands, links followed, against each history.
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(summary, error), error);
    if (error) {
        resolved = fs::path(summary).lexically_normal();
    }
    const FileIdentity folder = FileIdentity::Of(resolved.parent_path().string());
    if (!FileIdentity::Clash(folder, FileIdentity::Of(*csvDir))) {
        return;
    }
    const std::string name = resolved.filename().string();
    for (const SweepRun& run : plan.Runs()) {
        if (plan.HistoryFileName(run) == name) {
            throw CliError(Named("--summary", summary) + " is the history of a run in " +
                           Named("--csv-dir", *csvDir) + "; each output needs its own file");
        }
    }
}

} // namespace pelloria
