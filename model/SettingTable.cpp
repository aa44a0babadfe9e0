// SPDX-License-Identifier: MIT
#include "model/SettingTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace pelloria {

namespace {

// Name, field, default, lowest, highest, multiple, unit.
const std::array<SettingSpec, 10> Settings{{
    {"step-interval", &CBowlWorld::StepInterval, 100, 10, 200, 10, "milliseconds"},
    {"pbowl-speed", &CBowlWorld::PBowlSpeed, 2, 1, 20, 1, ""},
    {"cbowl-speed", &CBowlWorld::CBowlSpeed, 4, 1, 20, 1, ""},
    {"pbowl-initial-count", &CBowlWorld::PBowlInitialCount, 20, 0, 127, 1, ""},
    {"cbowl-initial-count", &CBowlWorld::CBowlInitialCount, 5, 0, 127, 1, ""},
    {"cbowl-initial-life", &CBowlWorld::CBowlInitialLife, 99, 0, 5000, 1, ""},
    {"cbowl-gain", &CBowlWorld::CBowlGain, 20, 0, 5000, 1, ""},
    {"cbowl-breed-life", &CBowlWorld::CBowlBreedLife, 850, 0, 5000, 1, ""},
    {"pbowl-breed-speed", &CBowlWorld::PBowlBreedSpeed, 25, 0, 5000, 1, ""},
    {"pbowl-limit", &CBowlWorld::PBowlLimit, 35, 0, 512, 1, ""},
}};

} // namespace

// The span views the static table without copying it, so it stays valid after the call.
std::span<const SettingSpec> SettingTable::All()
{
    return Settings;
}

// The match is exact and case-sensitive. The result points into the static table, so it does not
// depend on the lifetime of `name` and is not the caller's to free.
const SettingSpec* SettingTable::Find(std::string_view name)
{
    for (const SettingSpec& spec : Settings) {
        if (spec.Name == name) {
            return &spec;
        }
    }
    return nullptr;
}

const SettingSpec* SettingTable::FindAsWritten(std::string_view name)
{
    // The replacement works on a copy because a view's characters are read-only. A name already
    // written with '-' passes through unchanged, so both spellings are found.
    std::string hyphened(name);
    std::replace(hyphened.begin(), hyphened.end(), '_', '-');
    return Find(hyphened);
}

// Compares pointers to members, which identify the field itself and not its value in some world. A
// field outside the table throws, as a reference has no way to say "none".
const SettingSpec& SettingTable::Of(std::int32_t CBowlWorld::*field)
{
    for (const SettingSpec& spec : Settings) {
        if (spec.Field == field) {
            return spec;
        }
    }
    throw std::invalid_argument("not a setting of the table");
}

std::string SettingTable::Names()
{
    std::string names;
    for (const SettingSpec& spec : Settings) {
        // The separator goes before each name but the first, so the list has no trailing comma.
        if (!names.empty()) {
            names += ", ";
        }
        names += spec.Name;
    }
    return names;
}

} // namespace pelloria
