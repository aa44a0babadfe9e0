// SPDX-License-Identifier: MIT
#pragma once

#include "options/ArgumentSpelling.h"

namespace pelloria {

// The arguments as Python's calls take them: keywords with underscores and their
// values as Python literals (second_order=True, design='sobol'), and the call
// itself (experiment, sweep) where the runner names the option that starts it.
class KeywordSpelling : public ArgumentSpelling {
public:
    std::string Name(std::string_view option) const override;
    std::string Written(std::string_view option, std::string_view value) const override;
    std::string Given(std::string_view option, std::string_view value) const override;
    std::string Value(std::string_view name, std::string_view value) const override;
    std::string Form(std::string_view option) const override;
    std::string Call(std::string_view option) const override;
    std::string Word(std::string_view word) const override;
};

} // namespace pelloria
