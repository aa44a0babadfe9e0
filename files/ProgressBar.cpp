// SPDX-License-Identifier: MIT
#include "files/ProgressBar.h"

#include "files/TemporaryFiles.h"

#include <algorithm>
#include <cstdio>

namespace pelloria {

namespace {

// Draws a progress line with a bar, a rate and a time estimate, either over itself in place or as
// a new line per draw. Update and Increment store the count under the lock and redraw only when
// enough time has passed; Finish draws the last count regardless. Writing to the stream happens
// under a TemporaryFiles::Hold taken inside the lock, and MidLine records whether the cursor
// stands in an unfinished line.
constexpr auto RedrawEvery = std::chrono::milliseconds(200);
constexpr std::int64_t BarWidth = 24;

std::string Duration(double seconds)
{
    // Rounds to the nearest second: 3725.4 becomes 3725, shown as 1:02:05.
    const auto whole = static_cast<std::int64_t>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
    return text;
}

} // namespace

ProgressBar::ProgressBar(std::ostream& out, std::int64_t total, std::string unit, bool inPlace)
    : Out(out), InPlace(inPlace), Total(total), Unit(std::move(unit)),
      Start(std::chrono::steady_clock::now()), LastDraw(Start)
{
}

std::string ProgressBar::Format(std::int64_t done, std::int64_t total, const std::string& unit,
                                double seconds)
{
    // A total of 0 counts as complete, which also avoids dividing by zero.
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    // Rounded down: 5 of 8 gives 15 '#' and 9 '.', and 199 of 200 shows 99%, not 100%.
    const auto filled = static_cast<std::int64_t>(share * BarWidth);
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(BarWidth - filled), '.');
    line.append("] ");
    char text[160];
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    std::snprintf(text, sizeof text, "%3d%% %lld/%lld %s, %lld %s/s", static_cast<int>(share * 100),
                  static_cast<long long>(done), static_cast<long long>(total), unit.c_str(),
                  static_cast<long long>(rate + 0.5), unit.c_str());
    line += text;
    // No estimate while the rate is 0. With 30 of 120 done in 10 seconds, the rate is 3 and the 90
    // left take 0:00:30.
    if (done < total && rate > 0) {
        line.append(", ")
            .append(Duration(static_cast<double>(total - done) / rate))
            .append(" left");
    } else if (done >= total) {
        line.append(", ").append(Duration(seconds)).append(" in all");
    }
    return line;
}

void ProgressBar::Draw(std::int64_t done, TimePoint now)
{
    const double seconds = std::chrono::duration<double>(now - Start).count();
    std::string line = Format(done, Total, Unit, seconds);
    LastDraw = now;
    Drawn = true;
    // Not while the program is being ended: its last line comes after this one.
    const TemporaryFiles::Hold hold;
    if (!InPlace) {
        Out << line + '\n' << std::flush;
        return;
    }
    const std::size_t width = line.size();
    // Blank out what a longer previous line left behind.
    line.resize(std::max(width, LastWidth), ' ');
    // The width without the padding: after a line of 60, one of 52 gets 8 spaces, and the next
    // needs to cover only 52.
    LastWidth = width;
    Out << '\r' + line << std::flush;
    TemporaryFiles::MidLine(true);
}

void ProgressBar::Update(std::int64_t done)
{
    const std::lock_guard guard(Lock);
    UpdateLocked(done);
}

void ProgressBar::Increment()
{
    const std::lock_guard guard(Lock);
    // Read and raised under the lock, so that two threads do not lose a count.
    UpdateLocked(Done + 1);
}

void ProgressBar::UpdateLocked(std::int64_t done)
{
    // Stored even when nothing is drawn, so Finish can show it.
    Done = done;
    const TimePoint now = std::chrono::steady_clock::now();
    if (!Drawn || now - LastDraw >= (InPlace ? RedrawEvery : LOG_EVERY)) {
        Draw(done, now);
    }
}

void ProgressBar::Finish()
{
    const std::lock_guard guard(Lock);
    Draw(Done, std::chrono::steady_clock::now());
    EndLine();
}

void ProgressBar::End()
{
    const std::lock_guard guard(Lock);
    // Nothing drawn means no line to end. Clearing Drawn makes a second End do nothing and the
    // next Update draw at once.
    if (Drawn) {
        EndLine();
        Drawn = false;
    }
}

void ProgressBar::EndLine()
{
    // Otherwise Draw has already ended its own line.
    if (InPlace) {
        const TemporaryFiles::Hold hold;
        Out << '\n' << std::flush;
        TemporaryFiles::MidLine(false);
    }
}

} // namespace pelloria
