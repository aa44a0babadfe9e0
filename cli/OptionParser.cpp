// SPDX-License-Identifier: MIT
#include "cli/OptionParser.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Joined.h"
#include "cli/CompoundValues.h"
#include "cli/OptionCombination.h"
#include "options/ExitStatus.h"
#include "options/OptionSynopsis.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "options/SettingsHelp.h"

namespace pelloria {

// Reads the arguments from left to right into one CliOptions, then fills in defaults, then has
// OptionCombination check the result as a whole. For each option, ParseOne hands the row to
// Reader, Forms and CompoundValues; the final check relies on what Reader and Forms collected on
// the way. Asking for help or the version skips that check, but an argument that is wrong by
// itself has already thrown by then.
CliOptions OptionParser::Parse(const std::vector<std::string>& args)
{
    OptionParser parser(args);
    parser.Options.Arguments = args;
    parser.ParseAll();
    if (!parser.Options.Help && !parser.Options.Version) {
        OptionCombination(parser.Options, parser.Reader, parser.Forms).Check();
    }
    return parser.Options;
}

void OptionParser::ParseAll()
{
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        // Tested before the merge parts, so -h is not taken for one of them.
        if (arg == "-h") {
            Options.Help = true;
            continue;
        }
        // Depends on order: a bare argument counts as a part only once Merge is set, and one that
        // comes earlier is refused below.
        if (Options.Merge && arg.compare(0, 2, "--") != 0) {
            Options.MergeParts.push_back(arg);
            continue;
        }
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            throw CliError("unexpected argument '" + arg + "' (see --help)");
        }
        // Only the first '=' splits, so "--a=b=c" is the option "--a" with the value "b=c".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = OptionTable::Find(name, PROGRAM_SIM);
        if (spec == nullptr) {
            throw CliError("unknown option '" + name + "' (see --help)");
        }
        if (!spec->TakesValue()) {
            if (equals != std::string::npos) {
                throw CliError(name + " takes no value");
            }
            ParseOne(*spec, name, nullptr);
        } else {
            if (equals != std::string::npos) {
                // "--name=" passes on an empty value, and this spelling also lets a value begin
                // with "--".
                const std::string value = arg.substr(equals + 1);
                ParseOne(*spec, name, &value);
            } else if (i + 1 < Args.size() &&
                       (Args[i + 1] == "-" || Args[i + 1].compare(0, 2, "--") != 0)) {
                // A single dash does not rule out a value, so "-5" is taken here; ++i keeps the
                // loop from reading it again as an argument.
                ParseOne(*spec, name, &Args[++i]);
            } else {
                throw CliError(name + " needs a value (see --help)");
            }
        }
    }
    // Defaults wait for the last argument, because only then is it settled which options were
    // given; a compound default must not overwrite a given value.
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_SIM) != 0) {
            OptionValues::ApplyDefault(spec, Options);
            if (!spec.DefaultText.empty() && !Reader.Given(spec.Name)) {
                CompoundValues::Read(spec, std::string(spec.DefaultText), Options);
            }
        }
    }
}

void OptionParser::ParseOne(const OptionSpec& spec, const std::string& name,
                            const std::string* value)
{
    // Reader goes first, so a value it refuses by throwing is neither noted in Forms nor split
    // into its parts.
    Reader.Read(spec, name, value);
    Forms.Add(spec);
    if (value != nullptr) {
        CompoundValues::Read(spec, *value, Options);
    }
}

std::string OptionParser::Usage()
{
    std::string text =
        OptionSynopsis::Usage(PROGRAM_SIM, PELLORIA_SIM_PROGRAM) +
        "\n"
        "Runs the Pelloria ecosystem without a window, step for step as the window runs it\n"
        "after START, on a virtual clock: the same clock start gives the same run.\n"
        "\n"
        "Options:\n" +
        OptionTable::HelpText(PROGRAM_SIM) +
        "\n"
        "Settings:\n" +
        SettingsHelp::Lines(2, 24) + "\n" +
        SettingsHelp::Seedings(2, OptionTable::Of(&GivenOptions::Seeding, PROGRAM_SIM).Name);
    text += Joined({"\n", ExitStatusTable::HelpText(PROGRAM_SIM)});
    return text;
}

} // namespace pelloria
