// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace pelloria {

// The exit status of bad input, an output that cannot be written or an
// interrupted run.
inline constexpr int EXIT_USAGE = 2;

// Bad input or an output that cannot be written: one line for the user, exit
// status EXIT_USAGE.
class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pelloria
