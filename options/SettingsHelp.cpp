// SPDX-License-Identifier: MIT
#include "options/SettingsHelp.h"

#include "model/SettingTable.h"

namespace pelloria {

std::string SettingsHelp::Lines(std::size_t indent, std::size_t column)
{
    std::string text;
    for (const SettingSpec& spec : SettingTable::All()) {
        std::string line = std::string(indent, ' ') + std::string(spec.Name);
        line.resize(column, ' ');
        std::string help = spec.Help();
        while (column + help.size() > WIDTH) {
            const std::size_t split = help.rfind("; ", WIDTH - column - 1);
            if (split == std::string::npos) {
                break;
            }
            text += line + help.substr(0, split + 1) + "\n";
            line = std::string(column, ' ');
            help.erase(0, split + 2);
        }
        text += line + help + "\n";
    }
    return text;
}

} // namespace pelloria
