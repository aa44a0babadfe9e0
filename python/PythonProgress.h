// SPDX-License-Identifier: MIT
#pragma once

#include "files/ProgressBar.h"

#include <atomic>
#include <cstdint>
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
    // Draws the bar of none of `total` done at once.
    PythonProgress(std::int64_t total, const char* unit);

    // On any thread, without the GIL: one more done.
    void Count();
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
