// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// Receives the living counts after the paint that follows step k (k = 0: after the
// first paint of the seeded world), for k = 0, 1, ..., N in order.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) = 0;
};

} // namespace pelloria
