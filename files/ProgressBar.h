// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

namespace pelloria {

// One line redrawn in place at most a few times a second, as a terminal or a
// notebook shows it: the share done, a bar, done of total, the rate and the time
// left. Into a file or a pipe, as a batch job's log, whole lines instead, one
// every few seconds. Safe to update from several threads. Drawn in place, whatever
// ends the program while the line is drawn writes after it, on a line of its own
// (TemporaryFiles::MidLine). The runner draws it, and Python's calls.
class ProgressBar {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // How long a log waits between lines.
    static constexpr auto LOG_EVERY = std::chrono::seconds(10);
    // What the bar of a sweep or a design counts, and that of a single run.
    static constexpr const char* RUNS = "runs";
    static constexpr const char* STEPS = "steps";

    // `inPlace`: redrawn in place, or whole lines as a log keeps them.
    ProgressBar(std::ostream& out, std::int64_t total, std::string unit, bool inPlace);

    void Update(std::int64_t done);
    // Adds one to the count done (for runs finishing on worker threads).
    void Increment();
    // Draws the final state and ends the line.
    void Finish();
    // Ends a line drawn in place where it stands, for work stopped before its
    // end, so that what comes next starts a line of its own.
    void End();

    // The text of the line, without the carriage return.
    static std::string Format(std::int64_t done, std::int64_t total, const std::string& unit,
                              double seconds);

private:
    void UpdateLocked(std::int64_t done);
    void Draw(std::int64_t done, TimePoint now);
    void EndLine();

    std::ostream& Out;
    bool InPlace;
    std::int64_t Total;
    std::string Unit;
    std::mutex Lock;
    std::int64_t Done = 0;
    TimePoint Start;
    TimePoint LastDraw;
    bool Drawn = false;
    std::size_t LastWidth = 0;
};

} // namespace pelloria
