// SPDX-License-Identifier: MIT
#pragma once

#include <exception>

namespace pelloria {

// A run or sweep stopped from outside before its end; it has no results.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "the run was stopped"; }
};

} // namespace pelloria
