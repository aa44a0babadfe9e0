// SPDX-License-Identifier: MIT
#include "options/ReplayOptions.h"

#include "options/OptionReader.h"
#include "options/OptionTable.h"
#include "options/PageSpeed.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pelloria {
namespace {

// What the window's option reader makes of options typed as named.
struct Read {
    GivenOptions Given;
    OptionReader Reader{Given};

    void Option(const std::string& name, const std::string* value)
    {
        const OptionSpec* spec = OptionTable::Find(name, PROGRAM_WINDOW);
        ASSERT_NE(spec, nullptr) << name;
        ASSERT_EQ(spec->TakesValue(), value != nullptr) << name;
        Reader.Read(*spec, name, value);
    }
};

// `fast`: what the form read of the fast speed.
void ExpectReplays(const GivenOptions& given, bool fast, const ReplayOptions& replay)
{
    EXPECT_EQ(given.ClockStart, replay.ClockStart);
    std::vector<std::pair<std::string, std::int32_t>> settings;
    for (const SettingValue& set : given.Settings) {
        settings.emplace_back(set.Setting->Name, set.Value);
    }
    EXPECT_EQ(settings, replay.Settings);
    const auto word = [](const OptionSpec& spec, const std::optional<std::int32_t>& value) {
        return value ? std::optional<std::string>(OptionTable::ChoiceWord(spec, *value))
                     : std::nullopt;
    };
    EXPECT_EQ(word(OptionTable::Of(&GivenOptions::FrameSize, PROGRAM_WINDOW), given.FrameSize),
              replay.Frame);
    EXPECT_EQ(word(OptionTable::Of(&GivenOptions::GraphScale, PROGRAM_WINDOW), given.GraphScale),
              replay.GraphScale);
    EXPECT_EQ(given.Start || given.Fast, replay.StopAt > 0);
    EXPECT_EQ(given.StopAt.value_or(0), replay.StopAt);
    EXPECT_EQ(fast, replay.Fast);
}

// The window's command line and the page's address each read back, with the
// window's reader, as the run they were written for; the page's own speed stands
// for --fast.
TEST(ReplayOptions, WindowCommandAndPageQueryReadBackAsTheReplay)
{
    const struct {
        const char* Name;
        ReplayOptions Replay;
    } cases[] = {
        {"clock start only", {.ClockStart = 0}},
        {"everything",
         {.ClockStart = 1700000007,
          .Settings = {{"pbowl-limit", 80}, {"step-interval", 10}},
          .Frame = "small",
          .GraphScale = "600",
          .StopAt = 150,
          .Fast = true}},
        {"the largest clock start, the first step",
         {.ClockStart = 4611686018427387903,
          .Settings = {{"cbowl-speed", 20}},
          .Frame = "large",
          .StopAt = 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Read window;
        std::istringstream words(c.Replay.WindowCommand());
        std::string program;
        words >> program;
        EXPECT_EQ(program, "pelloria");
        for (std::string name; words >> name;) {
            const OptionSpec* spec = OptionTable::Find(name, PROGRAM_WINDOW);
            std::string value;
            if (spec != nullptr && spec->TakesValue()) {
                words >> value;
            }
            window.Option(name, spec != nullptr && spec->TakesValue() ? &value : nullptr);
        }
        ExpectReplays(window.Given, window.Given.Fast, c.Replay);

        Read page;
        bool fast = false;
        std::istringstream parameters(c.Replay.PageQuery());
        for (std::string parameter; std::getline(parameters, parameter, '&');) {
            const std::size_t equals = parameter.find('=');
            const std::string name = parameter.substr(0, equals);
            const std::string value =
                equals == std::string::npos ? std::string() : parameter.substr(equals + 1);
            if (name == PageSpeed::Parameter().Name) {
                fast = value == OptionTable::ChoiceWord(PageSpeed::Parameter(), PageSpeed::FAST);
                continue;
            }
            page.Option("--" + name, equals == std::string::npos ? nullptr : &value);
        }
        ExpectReplays(page.Given, fast, c.Replay);
    }
}

// The window's command names its options in the order of its --help; the
// address keeps the order links were always written in.
TEST(ReplayOptions, EachFormKeepsItsOrder)
{
    const ReplayOptions replay{.ClockStart = 5,
                               .Settings = {{"pbowl-limit", 8}, {"cbowl-speed", 4}},
                               .Frame = "mid",
                               .GraphScale = "100",
                               .StopAt = 600};
    EXPECT_EQ(replay.WindowCommand(),
              "pelloria --clock-start 5 --frame mid --set pbowl-limit=8 --set cbowl-speed=4 "
              "--graph-scale 100 --start --stop-at 600");
    EXPECT_EQ(replay.PageQuery(), "clock-start=5&set=pbowl-limit=8&set=cbowl-speed=4&frame=mid"
                                  "&graph-scale=100&start&stop-at=600");

    // As fast as possible --fast starts the window in place of --start; the page
    // starts and takes its fast speed.
    ReplayOptions fast = replay;
    fast.Fast = true;
    EXPECT_EQ(fast.WindowCommand(), "pelloria --clock-start 5 --frame mid --set pbowl-limit=8 "
                                    "--set cbowl-speed=4 --graph-scale 100 --stop-at 600 --fast");
    EXPECT_EQ(fast.PageQuery(), "clock-start=5&set=pbowl-limit=8&set=cbowl-speed=4&frame=mid"
                                "&graph-scale=100&start&stop-at=600&speed=fast");
    // With no step to run to the window only waits, and the page keeps its speed.
    fast.StopAt = 0;
    EXPECT_EQ(fast.WindowCommand(), "pelloria --clock-start 5 --frame mid --set pbowl-limit=8 "
                                    "--set cbowl-speed=4 --graph-scale 100");
    EXPECT_EQ(fast.PageQuery(), "clock-start=5&set=pbowl-limit=8&set=cbowl-speed=4&frame=mid"
                                "&graph-scale=100&speed=fast");
}

} // namespace
} // namespace pelloria
