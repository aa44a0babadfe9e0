// SPDX-License-Identifier: MIT
#pragma once

#include "base/CliError.h"
#include "base/WholeValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace pelloria {

// The arguments of the page's C functions as the script hands them over: a
// string with its length in bytes, numbers as doubles. Each is taken whole and
// in range, or the call is refused with its line kept for the script.
class PageArguments {
public:
    // The text of `bytes` bytes at `text`, whole.
    static std::string Text(const char* text, double bytes, std::string_view what)
    {
        const auto size = static_cast<std::size_t>(
            WholeValue::Number(bytes, 0, std::numeric_limits<std::int32_t>::max(), what));
        return std::string(text, size);
    }

    static std::int32_t Int32(double value, std::string_view what)
    {
        return static_cast<std::int32_t>(
            WholeValue::Number(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), what));
    }

    // What `call` returns, or `refused` with the line kept in `refusal` when it
    // throws CliError.
    template <typename Call, typename Result = std::invoke_result_t<Call>>
    static Result Refusing(std::string& refusal, const Call& call, Result refused)
    {
        try {
            return call();
        } catch (const CliError& error) {
            refusal = error.what();
            return refused;
        }
    }

    template <typename Call> static void Refusing(std::string& refusal, const Call& call)
    {
        Refusing(
            refusal,
            [&] {
                call();
                return 0;
            },
            0);
    }
};

} // namespace pelloria
