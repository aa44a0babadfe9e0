// SPDX-License-Identifier: MIT
#pragma once

#include "files/ProgressBar.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

namespace pelloria {

// progress=True of a call: the runner's progress bar, written to Python's
// sys.stderr, so that a notebook shows it where it shows the call's other output.
// It is drawn in place whether or not sys.stderr is a terminal: a notebook shows
// the line redrawn after each carriage return as one line that updates. The
// workers only count; the bar is drawn on the calling thread with the GIL, from
// InterruptibleCall's tick.
class PythonProgress {
public:
    // The work of a call, counting on the bar it is given, none when none is shown.
    using Work = std::function<void(const std::atomic<bool>& stop, PythonProgress* bar)>;

    // `work` as InterruptibleCall runs it, with the bar of `total` `unit` when
    // `shown`, drawn at the call's ticks and ended with it: finished when the work
    // is done, where it stood when the call raises.
    static void Run(bool shown, std::int64_t total, const char* unit, const Work& work);

    // Draws the bar of none of `total` done at once.
    PythonProgress(std::int64_t total, const char* unit);

    // On any thread, without the GIL: one more done, or `done` in all.
    void Count();
    void Reach(std::int64_t done);
    // With the GIL: the bar as the count stands, when it is time to redraw.
    void Draw();
    // With the GIL: the bar as it ends, and the end of its line.
    void Finish();
    // With the GIL: the line ended where it stands, for a call that raised; any
    // error of the writing is dropped, so that the call's own is the one raised.
    void End() noexcept;

private:
    // Writes what the bar drew to sys.stderr.
    void Flush();

    std::ostringstream Text;
    ProgressBar Bar;
    std::atomic<std::int64_t> Done{0};
};

} // namespace pelloria
