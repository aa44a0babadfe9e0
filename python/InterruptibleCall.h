// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>

namespace pelloria {

// Runs C++ work on a thread of its own while the calling Python thread waits
// without the GIL and, every 100 ms, looks for signals and calls `tick` (when
// given) with the GIL: what Python sees of the work as it goes, a progress bar.
// When a signal's handler raises (Ctrl-C: KeyboardInterrupt) or the tick throws,
// `stop` is set, the work is awaited and the exception raised; otherwise what the
// work threw is rethrown. The work must not touch Python.
class InterruptibleCall {
public:
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    static void Run(const Work& work, const std::function<void()>& tick = {});
};

} // namespace pelloria
