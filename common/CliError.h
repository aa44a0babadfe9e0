#pragma once

#include <stdexcept>
#include <string>

namespace pelloria {

// Bad input or an output that cannot be written: one line for the user, exit
// status 2.
class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pelloria
