// SPDX-License-Identifier: MIT
#pragma once

#include "base/CliError.h"
#include "model/SettingSpec.h"
#include "model/SettingTable.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelloria {

// The one check of a setting given twice, whatever gave it: --set, --sweep,
// --vary and a design's columns in the runner, --set in the window, set= in the
// page, and Python's keywords, axes and vary. Each front end first reads a name
// into its row of the setting table, under whichever spellings it accepts
// (Python's pbowl_limit and pbowl-limit), so that two spellings of one setting
// arrive here as one row, and rows are what is compared.
class SettingsGivenOnce {
public:
    // Throws CliError with the text `message()` gives when `setting` is among
    // `given`: settings with their values, swept axes, or varied settings by name.
    template <typename Given, typename Message>
    static void Refuse(const SettingSpec& setting, const Given& given, const Message& message)
    {
        for (const auto& item : given) {
            if (RowOf(item) == &setting) {
                throw CliError(message());
            }
        }
    }

    // The row a name already read from the setting table is.
    static const SettingSpec& Row(std::string_view name)
    {
        const SettingSpec* row = SettingTable::Find(name);
        if (row == nullptr) {
            throw std::invalid_argument("not a setting: " + std::string(name));
        }
        return *row;
    }

private:
    template <typename Item> static const SettingSpec* RowOf(const Item& item)
    {
        if constexpr (requires { item.Setting; }) {
            return item.Setting;
        } else {
            return SettingTable::Find(std::string_view(item.Name));
        }
    }
};

} // namespace pelloria
