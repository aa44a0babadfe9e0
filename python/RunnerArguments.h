// SPDX-License-Identifier: MIT
#pragma once

#include "CliOptions.h"

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace pelloria {

// The runner's command line for a call from Python. Each argument becomes the
// option pelloria-sim takes for it, so that the runner's parser checks names,
// values, ranges and combinations and every message is the runner's own. A value
// of the wrong type raises TypeError before that.
class RunnerArguments {
public:
    // `option=VALUE` for a whole number; nothing for None.
    void Number(const std::string& option, pybind11::handle value, const std::string& argument);
    // --frame for an arena size's name; nothing for None.
    void Frame(pybind11::handle value);
    // --set for each setting, named as the runner names it or with underscores.
    void Settings(const pybind11::dict& settings);
    // --sweep for each setting and its values, in the dict's order.
    void Sweeps(const pybind11::dict& axes);
    // --vary for each setting and its (lo, hi), in the dict's order.
    void Vary(const pybind11::dict& vary);
    // `option` alone, when `given`.
    void Flag(const std::string& option, bool given);
    // `option=VALUE` for a str.
    void Text(const std::string& option, pybind11::handle value, const std::string& argument);

    CliOptions Parse() const;

    // The decimal text of an int (or anything with __index__, but not a bool).
    static std::string WholeNumber(pybind11::handle value, const std::string& argument);

private:
    // A str's text; ValueError for one holding a NUL.
    static std::string Text(pybind11::handle value, const std::string& argument);
    static std::string SettingName(pybind11::handle key);

    std::vector<std::string> Args;
};

} // namespace pelloria
