// SPDX-License-Identifier: MIT
#pragma once

#include "options/GivenOptions.h"
#include "options/OptionReader.h"
#include "options/OptionSpec.h"
#include "options/PageSpeed.h"
#include "options/ReplayOptions.h"
#include "options/WindowLanguage.h"
#include "run/ReplayPicture.h"
#include "run/ReplaySession.h"
#include "run/SettingsForm.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

// The run a web page shows: the window's replay session, painted after the seeding
// and after every step onto the window's picture as the runner paints it, and the
// window's commands on it. The page's address gives the window's replay options;
// NEW BOWL, an arena size and OK in the settings play the run again from its clock
// start under the settings then in force, as the window's replay does.
class PageRun {
public:
    // The steps whose counts the page keeps for its history download: 4 bytes a
    // step, 40 MB at most, and a download of about 150 MB. Past it the run goes on
    // and the page offers the runner's command line, which writes any length.
    static constexpr std::int64_t HISTORY_LIMIT = 10000000;

    explicit PageRun(std::int64_t historyLimit = HISTORY_LIMIT) : HistoryLimit(historyLimit) {}
    PageRun(const PageRun&) = delete;
    PageRun& operator=(const PageRun&) = delete;

    // The field of a settings check that failed and why; none when all passed.
    using FieldProblem = SettingsForm::FieldProblem;

    // A creature as the tooltip shows it: named values, the slot first, then the
    // fields of its kind's list, then for a CBOWL its state.
    struct PageCreature {
        bool IsCBowl;
        std::vector<std::pair<std::string_view, std::int32_t>> Fields;
    };
    static constexpr std::string_view STATE_FIELD = "state";

    // One query parameter of the page's address, in the order given, read with the
    // runner's parsers. Throws CliError with one line naming the parameter and what
    // it accepts.
    void Read(const std::string& name, const std::string& value);
    // The run that the parameters read so far describe, seeded and painted; without
    // a clock start, the clock starts at the current second. Once begun, the run
    // as it stands played again from its clock start.
    void Begin();

    // Up to `count` steps, each followed by its paint; stops after the step given
    // by stop-at, and when it stops when extinct after the step at which both kinds
    // have died out. The picture is the window's after the last of them. Returns
    // the steps run.
    std::int64_t RunSteps(std::int64_t count);
    // Whether the last step run was the stop-at step, or the one at which both
    // kinds had died out when it stops then.
    bool StopReached() const;
    // The page's checkbox, and its address's parameter stop-when=all-extinct: the
    // run stops itself at the step at which the last creature dies, as
    // pelloria-sim --stop-when all-extinct ends its run there.
    void SetStopWhenExtinct(bool stop) { StopWhenExtinct = stop; }
    bool StopsWhenExtinct() const { return StopWhenExtinct; }

    // The reset of NEW BOWL: the run again from its clock start, seeded as a reset.
    void NewBowl();
    void SetFrame(std::int32_t frameSize);
    void SetGraphScale(std::int32_t scale);

    // A settings field, in the dialog's units, and its range; CliError for a name
    // that is no setting.
    static std::int32_t FieldLowest(const std::string& setting);
    static std::int32_t FieldHighest(const std::string& setting);
    std::int32_t FieldValue(const std::string& setting) const;
    // OK in the settings dialog with these texts, one per setting name (a field not
    // given holds its value as it stands): checked in the dialog's order, and only
    // when all pass applied with a reset.
    std::optional<FieldProblem> ApplyFields(const std::vector<std::string>& settings,
                                            const std::vector<std::string>& texts);

    // The living creature drawn topmost at (x, y), as the window's tooltip finds it.
    std::optional<PageCreature> CreatureAt(std::int32_t x, std::int32_t y) const;
    // The creature of a kind and slot while it lives.
    std::optional<PageCreature> Creature(bool isCBowl, std::int32_t slot) const;

    // Whether the counts of every step run so far are kept: up to the history limit.
    bool HistoryKept() const { return StepsDone() <= HistoryLimit; }
    // The rows of the history kept, one for each step from 0.
    std::int64_t HistoryRows() const { return static_cast<std::int64_t>(Samples.size()); }
    // Up to `count` rows of the history from row `from` as `pelloria-sim --csv` writes
    // them, after its header for row 0; the rows one after another make the whole.
    std::string Csv(std::int64_t from, std::int64_t count) const;
    std::string Csv() const { return Csv(0, HistoryRows()); }
    // The name of the history's download: pelloria-CLOCKSTART.csv.
    std::string HistoryFileName() const;
    // The address's query that replays this run up to the step it stands at, at the
    // page's speed.
    std::string Link() const;
    // The runner's command line that writes this run's history up to the step it
    // stands at, of any length, into the file the download is named.
    std::string Command() const;

    // The words of the arena size and graph scale menus and the world's codes for
    // them, in the option table's order, as an address's query "word=code&...".
    static std::string FrameChoices();
    static std::string GraphScaleChoices();

    // The page's own speed: steps at the window's step interval, or as many as the
    // browser's frames leave time for.
    enum Speeds : std::int32_t {
        SPEED_REAL = PageSpeed::REAL,
        SPEED_FAST = PageSpeed::FAST,
    };
    // The speed menu's words and codes, as FrameChoices gives the arena sizes'.
    static std::string SpeedChoices();
    // The speed the address gave, or the one chosen since.
    std::int32_t Speed() const { return Pace; }
    // A code of SpeedChoices; CliError for another, as SetFrame and SetGraphScale
    // for a code their menus do not have.
    void SetSpeed(std::int32_t speed);

    // The page's own parameter of the checkbox, and the one word it takes: the
    // runner's --stop-when parameter and word.
    static std::string_view StopWhenParameter();
    static std::string_view StopWhenWord();

    // The page's languages by the words --lang takes, and the parameter that
    // names one.
    static std::string_view LanguageWord(WindowLanguage language);
    static std::string_view LanguageParameter();

    // The picture as RGBA bytes for a canvas, made afresh.
    const std::vector<std::uint8_t>& Rgba();
    std::int32_t Width() const { return Screen.Picture()->Pixels().Width(); }
    std::int32_t Height() const { return Screen.Picture()->Pixels().Height(); }

    const CBowlWorld& World() const { return Session.World(); }
    std::int64_t StepsDone() const { return Session.StepsSinceSeed(); }
    std::int64_t ClockStart() const { return Session.Run().ClockStart; }
    bool StartsAtOnce() const { return Given.Start; }

private:
    // After a seeding: the history starts again with its counts.
    void Seeded();
    void Sample();
    bool Extinct() const;
    // The run up to the step it stands at, as its link and command line name it.
    ReplayOptions Replay() const;

    GivenOptions Given;
    OptionReader Reader{Given};
    // The screen takes the session it shows, which is made after it.
    ReplayPicture Screen{Session};
    ReplaySession Session{Screen};
    bool Begun = false;
    std::int64_t HistoryLimit;
    // The counts fit in 16 bits; a deque grows without copying what it holds.
    std::deque<std::array<std::uint16_t, 2>> Samples;
    std::vector<std::uint8_t> Canvas;
    std::int32_t Pace = SPEED_REAL;
    // The page has always taken the first speed its address gives.
    bool SpeedGiven = false;
    bool StopWhenExtinct = false;
    bool StopWhenGiven = false;
    // Whether both kinds had died out before the last step, and whether that step
    // was the one at which the last died.
    bool WereExtinct = false;
    bool DiedOut = false;
};

} // namespace pelloria
