// SPDX-License-Identifier: MIT
#include "cli/OutputClash.h"

#include "base/CliError.h"
#include "design/SweepPlan.h"
#include "files/FileIdentity.h"
#include "formats/SweepManifest.h"
#include "options/OptionTable.h"

#include <filesystem>
#include <system_error>

namespace pelloria {

namespace {

// Gathers the paths that a command line writes and reads, and throws at the first pair that is the
// same file. CheckCommand takes both lists from the option table and runs the two general checks
// on them. CheckSweep stands apart because it needs the plan, which supplies the file name of each
// run's history. Nothing is kept between calls, and an output without a path is passed over.
std::string Named(const std::string& option, const std::string& path)
{
    return option + " '" + path + "'";
}

} // namespace

std::vector<NamedOutput> OutputClash::Given(const GivenOptions& options)
{
    std::vector<NamedOutput> outputs;
    for (const OptionSpec& spec : OptionTable::All()) {
        if (spec.Output && (spec.Programs & PROGRAM_SIM) != 0) {
            // A row marked Output must have an optional string as its Field; with another kind
            // std::get throws std::bad_variant_access.
            const auto field = std::get<std::optional<std::string> GivenOptions::*>(spec.Field);
            if (options.*field) {
                outputs.push_back({std::string(spec.Name), options.*field});
            }
        }
    }
    return outputs;
}

std::vector<NamedInput> OutputClash::Read(const GivenOptions& options)
{
    std::vector<NamedInput> inputs;
    for (const OptionSpec& spec : OptionTable::All()) {
        // A row without a name, such as one for operands, goes by its ValueName in messages.
        const std::string option(spec.Name.empty() ? spec.ValueName : spec.Name);
        // A row that reads neither one path nor a list of them matches neither branch and adds
        // nothing.
        if (const auto* value =
                std::get_if<std::optional<std::string> GivenOptions::*>(&spec.Reads)) {
            // The inner star turns the get_if result into the member pointer, which .* then
            // applies to options.
            if (options.**value) {
                inputs.push_back({option, *(options.**value)});
            }
        } else if (const auto* operands =
                       std::get_if<std::vector<std::string> GivenOptions::*>(&spec.Reads)) {
            for (const std::string& path : options.**operands) {
                inputs.push_back({option, path});
            }
        }
    }
    return inputs;
}

void OutputClash::CheckCommand(const GivenOptions& options)
{
    const std::vector<NamedOutput> outputs = Given(options);
    // Outputs are compared with each other first, so that clash is the one reported when an input
    // clashes as well.
    Check(outputs);
    CheckInputs(outputs, Read(options));
}

void OutputClash::Check(const std::vector<NamedOutput>& outputs)
{
    // Holds the outputs already passed, so each pair is compared once: three outputs take three
    // comparisons. The pointers stay valid because outputs does not change during the loop.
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

void OutputClash::CheckSweep(const std::vector<NamedOutput>& outputs,
                             const std::optional<std::string>& csvDir, const SweepPlan& plan)
{
    // Without a history directory the sweep has no files there to clash with.
    if (!csvDir) {
        return;
    }
    const FileIdentity historyDir = FileIdentity::Of(*csvDir);
    for (const NamedOutput& output : outputs) {
        if (!output.Path) {
            continue;
        }
        // A list of just these two refuses an output that is the directory itself; what lies
        // inside it is looked at below.
        Check({output, {"--csv-dir", *csvDir}});

        // Where the output really lands, links followed, against the sweep's files.
        namespace fs = std::filesystem;
        std::error_code error;
        // weakly_canonical accepts a path whose last parts do not exist yet, as is usual for an
        // output still to be written. With "hist" as the directory, "hist/./a.csv" resolves to the
        // parent "hist", made absolute, and the name "a.csv".
        fs::path resolved = fs::weakly_canonical(fs::absolute(*output.Path, error), error);
        if (error) {
            // When the path cannot be resolved, its spelling alone is tidied and compared.
            resolved = fs::path(*output.Path).lexically_normal();
        }
        // Only an output directly in the history directory can meet the sweep's files, so one in a
        // subdirectory goes no further.
        if (!FileIdentity::Clash(FileIdentity::Of(resolved.parent_path().string()), historyDir)) {
            continue;
        }
        const std::string name = resolved.filename().string();
        if (name == SweepManifest::FILE_NAME) {
            throw CliError(Named(output.Option, *output.Path) + " is the sweep's manifest in " +
                           Named("--csv-dir", *csvDir) + "; each output needs its own file");
        }
        // History names come from the plan, not from the disk, so a clash is found before the
        // history exists.
        for (const SweepRun& run : plan.Runs()) {
            if (plan.HistoryFileName(run) == name) {
                throw CliError(Named(output.Option, *output.Path) + " is the history of a run in " +
                               Named("--csv-dir", *csvDir) + "; each output needs its own file");
            }
        }
    }
}

void OutputClash::CheckInputs(const std::vector<NamedOutput>& outputs,
                              const std::vector<NamedInput>& inputs)
{
    std::vector<FileIdentity> read;
    // Each input is identified once, ahead of the loops, and read[i] belongs to inputs[i]. Two
    // outputs and three inputs take five identifications instead of eight. Inputs are not compared
    // with each other, so one file may be read twice.
    read.reserve(inputs.size());
    for (const NamedInput& input : inputs) {
        read.push_back(FileIdentity::Of(input.Path));
    }
    for (const NamedOutput& output : outputs) {
        if (!output.Path) {
            continue;
        }
        const FileIdentity written = FileIdentity::Of(*output.Path);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (FileIdentity::Clash(written, read[i])) {
                throw CliError(Named(output.Option, *output.Path) + " is '" + inputs[i].Path +
                               "', which " + inputs[i].Option +
                               " reads; an output cannot be an input");
            }
        }
    }
}

} // namespace pelloria
