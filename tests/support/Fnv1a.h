// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace pelloria::test {

// The 64-bit FNV-1a hash, for fingerprints that tests store.
class Fnv1a {
public:
    void AddByte(std::uint8_t byte)
    {
        Hash ^= byte;
        Hash *= 1099511628211ull;
    }

    // The eight bytes of `value`, lowest first.
    void Add(std::int64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            AddByte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
        }
    }

    void Add(std::string_view text)
    {
        for (const char c : text) {
            AddByte(static_cast<std::uint8_t>(c));
        }
    }

    std::uint64_t Value() const { return Hash; }

private:
    std::uint64_t Hash = 14695981039346656037ull;
};

} // namespace pelloria::test
