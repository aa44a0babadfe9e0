// SPDX-License-Identifier: MIT
#include "docs/BashCompletion.h"

#include "Version.h"
#include "model/SettingTable.h"
#include "options/OptionTable.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace pelloria {

namespace {

// Words go into the script unquoted, so they may hold only these characters.
std::string_view Checked(std::string_view word)
{
    // find_first_not_of gives npos when every character is in the list, so "pbowl-limit" passes
    // while "Limit" and "a_b" throw. The empty word has no character to find and would pass that
    // test, so it is refused by a test of its own.
    const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                               "0123456789-") == std::string::npos;
    if (!plain) {
        throw std::invalid_argument("cannot complete '" + std::string(word) +
                                    "': only lower-case letters, digits and '-' are allowed");
    }
    return word;
}

// Each word goes through Checked as it is added; the separator does not, so it may hold spaces,
// '|' or '='. A word is never empty once checked, so an empty text can mean only that the first
// word is still to come. An empty list gives an empty text.
std::string Joined(const std::vector<std::string_view>& words, std::string_view separator)
{
    std::string text;
    for (const std::string_view word : words) {
        text += (text.empty() ? "" : std::string(separator)) + std::string(Checked(word));
    }
    return text;
}

// Writes one branch of the script's case statement: options --csv and --png give the pattern line
// "--csv | --png)", then the body, then "return ;;". A body that is not empty must end in its own
// newline, because the return line follows it directly.
std::string Branch(const std::vector<std::string_view>& options, std::string_view body)
{
    // Without a pattern the branch would be a bare ")", which bash rejects as a syntax error, so a
    // kind of option that the program lacks adds nothing.
    if (options.empty()) {
        return {};
    }
    return "    " + Joined(options, " | ") + ")\n" + std::string(body) + "        return ;;\n";
}

} // namespace

std::string BashCompletion::Script(OptionProgram program)
{
    const std::string command =
        program == PROGRAM_SIM ? PELLORIA_SIM_PROGRAM : PELLORIA_WINDOW_PROGRAM;
    // A command named pelloria-sim gives the shell functions _pelloria_sim and
    // _pelloria_sim_reply. The command itself keeps its hyphen where it is registered on the
    // script's last line.
    std::string function = "_" + command;
    std::replace(function.begin(), function.end(), '-', '_');
    const std::string reply = function + "_reply";

    // These lists hold views, not copies: the characters behind them must last until the script is
    // put together at the end.
    std::vector<std::string_view> all;
    std::vector<std::string_view> settingOptions;
    std::vector<std::string_view> fileOptions;
    std::vector<std::string_view> directoryOptions;
    std::vector<std::string_view> freeOptions;
    // Options of the other kinds share one branch per kind. Each choice option has words of its
    // own, so its branch is written as soon as the option is met.
    std::string choiceBranches;
    bool operands = false;
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & program) == 0) {
            continue;
        }
        // An operand has no name to offer. It just makes the script suggest file names for a word
        // that does not start with '-'.
        if (spec.IsOperand()) {
            operands = true;
            continue;
        }
        // A '/' switch is offered in its '-' spelling, which means the same.
        std::vector<std::string_view> names;
        for (const std::string_view spelling : OptionTable::Spellings(spec)) {
            // Checked would throw on a '/', so such a spelling must be dropped before it reaches
            // Joined.
            if (spelling.front() != '/') {
                names.push_back(spelling);
            }
        }
        all.insert(all.end(), names.begin(), names.end());
        // The negation is offered as an option but joins none of the value lists, so the word
        // after it is completed as a fresh one.
        if (!spec.Negation.empty()) {
            all.push_back(spec.Negation);
        }
        switch (spec.Value) {
        case OptionValue::None:
            break;
        case OptionValue::Setting:
            settingOptions.insert(settingOptions.end(), names.begin(), names.end());
            break;
        case OptionValue::File:
        case OptionValue::Operands:
            fileOptions.insert(fileOptions.end(), names.begin(), names.end());
            break;
        case OptionValue::Directory:
            directoryOptions.insert(directoryOptions.end(), names.begin(), names.end());
            break;
        case OptionValue::Choice: {
            std::vector<std::string_view> choices;
            for (const OptionChoice& choice : spec.Choices) {
                choices.push_back(choice.Word);
            }
            choiceBranches +=
                Branch(names, "        " + reply + " -W \"" + Joined(choices, " ") + "\"\n");
            break;
        }
        // The remaining kinds take a value that cannot be suggested. Their branch has an empty
        // body and just returns, which keeps option names from being offered where the value
        // belongs.
        default:
            freeOptions.insert(freeOptions.end(), names.begin(), names.end());
            break;
        }
    }
    std::vector<std::string_view> settings;
    for (const SettingSpec& spec : SettingTable::All()) {
        settings.push_back(spec.Name);
    }
    // The separator puts '=' after each name but the last, and the final "=" completes that one:
    // pbowl-limit and cbowl-speed give "pbowl-limit= cbowl-speed=".
    std::string settingWords = Joined(settings, "= ") + "=";
    // A word that is not an option is the program's file, where it takes one.
    const std::string operandFiles = operands ? "        if [[ $cur != -* ]]; then\n"
                                                "            compopt -o filenames\n"
                                                "            " +
                                                    reply +
                                                    " -f\n"
                                                    "            return\n"
                                                    "        fi\n"
                                              : "";

    // The reply function reads cur and prefix from its caller, since bash locals are visible in
    // the functions called. For the single word --set=pb, prev becomes --set, cur becomes pb and
    // prefix becomes "--set=", which compgen puts back before each match. The case on prev comes
    // before the option list, so a value is completed as a value first. With value set and no
    // branch matching, as after an option that takes none, nothing is offered.
    return "# bash completion for " + command +
           ", generated from its option table.\n"
           "\n" +
           reply +
           "()\n"
           "{\n"
           "    mapfile -t COMPREPLY < <(compgen -P \"$prefix\" \"$@\" -- \"$cur\")\n"
           "}\n"
           "\n" +
           function +
           "()\n"
           "{\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev= prefix= value=\n"
           "    if ((COMP_CWORD > 0)); then\n"
           "        prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    fi\n"
           "    # With '=' in COMP_WORDBREAKS, --name=value arrives as three words;\n"
           "    # without it, as one.\n"
           "    if [[ $cur == = ]]; then\n"
           "        cur= value=1\n"
           "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
           "        prev=${COMP_WORDS[COMP_CWORD - 2]} value=1\n"
           "    elif [[ $cur == --*=* ]]; then\n"
           "        prev=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=} value=1\n"
           "    fi\n"
           "    COMPREPLY=()\n"
           "    case $prev in\n" +
           Branch(settingOptions, "        compopt -o nospace\n"
                                  "        " +
                                      reply + " -W \"" + settingWords + "\"\n") +
           choiceBranches +
           Branch(fileOptions, "        compopt -o filenames\n"
                               "        " +
                                   reply + " -f\n") +
           Branch(directoryOptions, "        compopt -o filenames\n"
                                    "        " +
                                        reply + " -d\n") +
           Branch(freeOptions, "") +
           "    esac\n"
           "    if [[ -z $value ]]; then\n" +
           operandFiles + "        " + reply + " -W \"" + Joined(all, " ") +
           "\"\n"
           "    fi\n"
           "}\n"
           "\n"
           "complete -F " +
           function + " " + command + "\n";
}

} // namespace pelloria
