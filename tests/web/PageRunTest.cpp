// SPDX-License-Identifier: MIT
#include "web/PageRun.h"

#include "AcceptedValue.h"
#include "base/CliError.h"
#include "model/ArenaBounds.h"
#include "model/CBowlWorld.h"
#include "options/OptionTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace pelloria {
namespace {

// Reads an address's query ("a=1&b&set=x=2") into a run, as the page does.
void ReadQuery(PageRun& run, const std::string& query)
{
    std::istringstream parts(query);
    std::string part;
    while (std::getline(parts, part, '&')) {
        const std::size_t equals = part.find('=');
        run.Read(part.substr(0, equals),
                 equals == std::string::npos ? std::string() : part.substr(equals + 1));
    }
}

// Whatever the user did, the copied link replays the run to the same step: the
// same picture and the same history.
TEST(PageRun, CopiedLinkReplaysTheRun)
{
    const std::vector<std::string> settings{"pbowl-speed", "cbowl-speed", "step-interval"};
    const struct {
        const char* Name;
        const char* Query;
        std::function<void(PageRun&)> Act;
    } cases[] = {
        {"steps only", "clock-start=1700000035", [](PageRun&) {}},
        {"NEW BOWL", "clock-start=1700000035",
         [](PageRun& run) {
             run.RunSteps(70);
             run.NewBowl();
         }},
        {"graph scale", "clock-start=1700000035&graph-scale=100",
         [](PageRun& run) {
             run.RunSteps(30);
             run.SetGraphScale(GRAPH_SCALE_600);
         }},
        {"arena size", "clock-start=1700000007&set=pbowl-limit=80",
         [](PageRun& run) { run.SetFrame(FRAME_LARGE); }},
        {"settings OK", "clock-start=1700000041",
         [&](PageRun& run) {
             ASSERT_FALSE(run.ApplyFields(settings, {"5", "2", "3"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PageRun run;
        ReadQuery(run, c.Query);
        run.Begin();
        c.Act(run);
        run.RunSteps(150);
        const std::string link = run.Link();

        PageRun replay;
        ReadQuery(replay, link);
        replay.Begin();
        replay.RunSteps(1000000);
        ASSERT_TRUE(replay.StopReached()) << link;
        EXPECT_EQ(replay.StepsDone(), run.StepsDone());
        EXPECT_EQ(replay.Csv(), run.Csv()) << link;
        EXPECT_EQ(replay.Rgba(), run.Rgba()) << link;
    }
}

// The link's form is the address's: links copied before keep replaying.
TEST(PageRun, LinkNamesTheReplayOptionsAsTheAddressDoes)
{
    PageRun run;
    ReadQuery(run, "graph-scale=100&frame=small&clock-start=1700000007&set=pbowl-limit=80");
    run.Begin();
    EXPECT_EQ(run.Link(), "clock-start=1700000007&set=pbowl-limit=80&frame=small&graph-scale=100");
    run.SetGraphScale(GRAPH_SCALE_600);
    run.RunSteps(150);
    EXPECT_EQ(run.Link(), "clock-start=1700000007&set=pbowl-limit=80&frame=small&graph-scale=600"
                          "&start&stop-at=150");
}

// The page's menus offer words with codes: each word given in the address runs
// the world, or sets the page's speed, at the code the menu gives for it.
TEST(PageRun, MenusPairTheAddressWordsWithTheirCodes)
{
    const struct {
        const char* Parameter;
        std::string Choices;
        std::function<std::int32_t(const PageRun&)> Code;
    } menus[] = {
        {"frame", PageRun::FrameChoices(),
         [](const PageRun& run) { return run.World().FrameSize; }},
        {"graph-scale", PageRun::GraphScaleChoices(),
         [](const PageRun& run) { return run.World().GraphScale; }},
        {"speed", PageRun::SpeedChoices(), [](const PageRun& run) { return run.Speed(); }},
    };
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.Choices);
        std::istringstream choices(menu.Choices);
        std::string choice;
        int count = 0;
        while (std::getline(choices, choice, '&')) {
            const std::size_t equals = choice.find('=');
            ASSERT_NE(equals, std::string::npos);
            PageRun run;
            ReadQuery(run, "clock-start=1&" + std::string(menu.Parameter) + "=" +
                               choice.substr(0, equals));
            run.Begin();
            EXPECT_EQ(std::to_string(menu.Code(run)), choice.substr(equals + 1));
            ++count;
        }
        EXPECT_GE(count, 2) << "a menu offers a choice";
    }
}

// The speed is the page's own: the link carries a speed other than the step
// interval, and the first speed the address gives counts, as the page has always
// taken it.
TEST(PageRun, LinkCarriesTheSpeedChosen)
{
    PageRun run;
    ReadQuery(run, "clock-start=1&speed=fast&speed=real");
    run.Begin();
    EXPECT_EQ(run.Speed(), PageRun::SPEED_FAST);
    EXPECT_EQ(run.Link(), "clock-start=1&speed=fast");
    PageRun replay;
    ReadQuery(replay, run.Link());
    EXPECT_EQ(replay.Speed(), PageRun::SPEED_FAST);
    run.SetSpeed(PageRun::SPEED_REAL);
    EXPECT_EQ(run.Link(), "clock-start=1");
    // The speed comes last, after the step the link runs to.
    run.SetSpeed(PageRun::SPEED_FAST);
    run.RunSteps(5);
    EXPECT_EQ(run.Link(), "clock-start=1&start&stop-at=5&speed=fast");
}

// The address takes the window's replay options by the runner's reader: each that
// may be given once is refused the second time. The page's speed stands for --fast.
TEST(PageRun, EachOnceOnlyParameterGivenTwiceIsRefused)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_WINDOW) == 0 || (spec.Forms & FORM_WINDOW) == 0 ||
            spec.IsOperand() || spec.Repeatable ||
            &spec == &OptionTable::Of(&GivenOptions::Fast, PROGRAM_WINDOW)) {
            continue;
        }
        const std::string name(spec.Name.substr(2));
        SCOPED_TRACE(name);
        const std::string value = spec.TakesValue() ? test::AcceptedValue(spec) : "";
        PageRun run;
        run.Read(name, value);
        try {
            run.Read(name, value);
            ADD_FAILURE() << "accepted twice";
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()), name + ": given more than once");
        }
    }
}

// The checkbox stops the run at the step at which the last creature dies, as the
// runner's --stop-when all-extinct does, with the picture of that step however
// many steps ran at once; the link carries it, and START goes on from there.
TEST(PageRun, StopsWhereBothKindsHaveDiedOut)
{
    const std::string query = "clock-start=1700000035&set=pbowl-limit=60";
    PageRun atStep;
    ReadQuery(atStep, query + "&stop-at=1659");
    atStep.Begin();
    atStep.RunSteps(1000000);
    ASSERT_EQ(atStep.StepsDone(), 1659);
    ASSERT_EQ(atStep.World().CountLivingCBowls() + atStep.World().CountLivingPBowls(), 0);
    PageRun before;
    ReadQuery(before, query + "&stop-at=1658");
    before.Begin();
    before.RunSteps(1000000);
    ASSERT_GT(before.World().CountLivingCBowls(), 0) << "the last die at step 1659";

    for (const std::int64_t batch : {1, 1000, 1000000}) {
        SCOPED_TRACE(batch);
        PageRun run;
        ReadQuery(run, query + "&stop-when=all-extinct");
        run.Begin();
        EXPECT_TRUE(run.StopsWhenExtinct());
        while (!run.StopReached() && run.StepsDone() < 5000) {
            run.RunSteps(batch);
        }
        EXPECT_EQ(run.StepsDone(), 1659);
        EXPECT_EQ(run.Csv(), atStep.Csv());
        EXPECT_EQ(run.Rgba(), atStep.Rgba());
        EXPECT_EQ(run.Link(), query + "&start&stop-at=1659&stop-when=all-extinct");
        run.RunSteps(10);
        EXPECT_EQ(run.StepsDone(), 1669);
        EXPECT_FALSE(run.StopReached());
    }
    PageRun unticked;
    ReadQuery(unticked, query + "&stop-when=all-extinct");
    unticked.SetStopWhenExtinct(false);
    unticked.Begin();
    unticked.RunSteps(2000);
    EXPECT_EQ(unticked.StepsDone(), 2000);
    EXPECT_EQ(unticked.Link(), query + "&start&stop-at=2000");
}

// The window's replay options are the address's parameters, --lang among them
// with its row's words; speed is the page's own, and stands for --fast.
TEST(PageRun, ParametersAreTheWindowsReplayOptionsAndSpeed)
{
    const struct {
        const char* Query;
        const char* Message;
    } cases[] = {
        {"lang=fr", "lang: 'fr' is not a language; it accepts ja or en"},
        {"lang=en&lang=ja", "lang: given more than once"},
        {"set=pbowl-limit=5&set=cbowl-speed=2&set=pbowl-limit=6",
         "set pbowl-limit: given more than once"},
        {"set=pbowl-limit=5&set=pbowl_limit=6",
         "set: unknown setting 'pbowl_limit'; the settings are step-interval, pbowl-speed, "
         "cbowl-speed, pbowl-initial-count, cbowl-initial-count, cbowl-initial-life, "
         "cbowl-gain, cbowl-breed-life, pbowl-breed-speed, pbowl-limit"},
        {"speed=slow", "speed: 'slow' is not accepted; it accepts real or fast"},
        {"colour=red",
         "unknown parameter 'colour'; the page takes clock-start, frame, set, "
         "seeding, graph-scale, start, stop-at, lang, speed (real or fast) and stop-when "
         "(all-extinct)"},
        {"p=x",
         "unknown parameter 'p'; the page takes clock-start, frame, set, seeding, graph-scale, "
         "start, stop-at, lang, speed (real or fast) and stop-when (all-extinct)"},
        {"fast",
         "unknown parameter 'fast'; the page takes clock-start, frame, set, seeding, graph-scale, "
         "start, stop-at, lang, speed (real or fast) and stop-when (all-extinct)"},
        {"stop-when=any-extinct",
         "stop-when: 'any-extinct' is not accepted; it accepts all-extinct"},
        {"stop-when=all-extinct&stop-when=all-extinct", "stop-when: given more than once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Query);
        PageRun run;
        try {
            ReadQuery(run, c.Query);
            ADD_FAILURE() << "accepted";
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
    PageRun run;
    EXPECT_NO_THROW(ReadQuery(run, "lang=ja&speed=fast&graph-scale=600&clock-start=1"));
}

TEST(PageRun, SettingsAreCheckedInTheDialogsOrderAndOnlyThenApplied)
{
    PageRun run;
    ReadQuery(run, "clock-start=1700000035");
    run.Begin();
    run.RunSteps(5);
    const std::vector<std::string> names{"pbowl-speed", "step-interval", "cbowl-initial-count"};

    const auto problem = run.ApplyFields(names, {"0", "21", " 12abc"});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Setting, "cbowl-initial-count");
    EXPECT_EQ(problem->Problem, PageRun::FieldProblem::NotInteger);
    EXPECT_EQ(run.StepsDone(), 5);

    const auto range = run.ApplyFields(names, {"0", "21", "7"});
    ASSERT_TRUE(range);
    EXPECT_EQ(range->Setting, "pbowl-speed");
    EXPECT_EQ(range->Problem, PageRun::FieldProblem::OutOfRange);
    EXPECT_EQ(range->Lowest, 1);
    EXPECT_EQ(range->Highest, 20);

    ASSERT_FALSE(run.ApplyFields(names, {"3", " 2 ", "007"}));
    EXPECT_EQ(run.StepsDone(), 0);
    EXPECT_EQ(run.FieldValue("step-interval"), 2);
    EXPECT_EQ(run.World().StepInterval, 20);
    EXPECT_EQ(run.World().CBowlInitialCount, 7);
}

// The page keeps the counts up to its history limit and no further; what it keeps,
// read in pieces of any size, is the history whole, and its command line names the
// run, settings and arena size included, up to the step it stands at.
TEST(PageRun, HistoryIsKeptUpToItsLimitAndReadInPieces)
{
    const std::string query = "clock-start=1700000041&set=pbowl-limit=60&frame=large";
    PageRun whole;
    ReadQuery(whole, query);
    whole.Begin();
    whole.RunSteps(300);
    ASSERT_EQ(whole.HistoryRows(), 301);
    for (const std::int64_t piece : {1, 7, 64, 300, 301, 1000}) {
        std::string joined;
        for (std::int64_t from = 0; from < whole.HistoryRows(); from += piece) {
            joined += whole.Csv(from, piece);
        }
        EXPECT_EQ(joined, whole.Csv()) << piece << " rows a piece";
    }

    PageRun bounded(200);
    ReadQuery(bounded, query);
    bounded.Begin();
    bounded.RunSteps(200);
    EXPECT_TRUE(bounded.HistoryKept());
    EXPECT_EQ(bounded.Csv(), whole.Csv(0, 201));
    bounded.RunSteps(100);
    EXPECT_FALSE(bounded.HistoryKept());
    EXPECT_EQ(bounded.HistoryRows(), 201);
    EXPECT_EQ(bounded.Csv(), whole.Csv(0, 201));
    EXPECT_EQ(bounded.Command(), "pelloria-sim --clock-start 1700000041 --set pbowl-limit=60 "
                                 "--frame large --steps 300 --csv pelloria-1700000041.csv");
    bounded.NewBowl();
    EXPECT_TRUE(bounded.HistoryKept());
    EXPECT_EQ(bounded.HistoryRows(), 1);
}

// The window seeds the first world with the CBOWLs' own record defaults and every
// reset with the CBOWL settings; the page does the same.
TEST(PageRun, NewBowlSeedsAsTheWindowsReset)
{
    PageRun run;
    ReadQuery(run, "clock-start=1700000035");
    run.Begin();
    const auto resetLives = [&run] {
        std::vector<std::int32_t> lives;
        run.World().CBowls.LivingSlots().ForEachAscending(
            CBowlWorld::CBOWL_SLOTS, [&](std::int32_t slot) {
                lives.push_back(run.World().CBowls[static_cast<std::size_t>(slot)].ResetLife);
            });
        return lives;
    };
    EXPECT_EQ(resetLives(), std::vector<std::int32_t>(5, 100));
    run.RunSteps(10);
    run.NewBowl();
    EXPECT_EQ(run.StepsDone(), 0);
    EXPECT_EQ(resetLives(), std::vector<std::int32_t>(5, run.World().CBowlInitialLife));
}

// The address's seeding decides as the runner's --seeding does, and the link
// keeps it only while the rule without it would give the other world: NEW BOWL
// seeds as a reset, which an arena size gives.
TEST(PageRun, SeedingInTheAddressIsTheRunnersAndTheLinkKeepsIt)
{
    const auto history = [](const std::string& query, const std::string& link) {
        PageRun run;
        ReadQuery(run, query);
        run.Begin();
        run.RunSteps(400);
        EXPECT_EQ(run.Link(), link + "&start&stop-at=400");
        return run.Csv();
    };
    const std::string plain = history("clock-start=1700000035", "clock-start=1700000035");
    const std::string reset =
        history("clock-start=1700000035&seeding=reset", "clock-start=1700000035&seeding=reset");
    EXPECT_NE(reset, plain);
    EXPECT_EQ(history("clock-start=1700000035&frame=mid", "clock-start=1700000035&frame=mid"),
              reset);
    EXPECT_EQ(history("clock-start=1700000035&frame=mid&seeding=first",
                      "clock-start=1700000035&frame=mid&seeding=first"),
              plain);
    EXPECT_EQ(history("clock-start=1700000035&seeding=first", "clock-start=1700000035"), plain);

    PageRun run;
    ReadQuery(run, "clock-start=1700000035&frame=mid&seeding=first");
    run.Begin();
    run.NewBowl();
    EXPECT_EQ(run.Link(), "clock-start=1700000035&frame=mid");
}

// What the page's script hands over arrives whole: a NUL inside an address's
// value is refused, not cut at; a menu's code must be one of the menu's; a
// field's name must be a setting's.
TEST(PageRun, ValuesFromThePageArriveWholeOrAreRefused)
{
    const auto refused = [](const std::function<void(PageRun&)>& call, const std::string& message) {
        PageRun run;
        ReadQuery(run, "clock-start=1");
        run.Begin();
        try {
            call(run);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    };
    refused([](PageRun& run) { run.Read("stop-at", std::string("5\0x", 3)); },
            "stop-at: '5\\x00x' holds a NUL character");
    refused([](PageRun& run) { run.Read("set", std::string("pbowl-limit=5\0", 14)); },
            "set: 'pbowl-limit=5\\x00' holds a NUL character");
    refused([](PageRun& run) { run.SetFrame(7); },
            "setFrame: 7 is not a code of small=10000&mid=10001&large=10002");
    refused([](PageRun& run) { run.SetGraphScale(-1); },
            "setGraphScale: -1 is not a code of 100=2&300=1&600=0");
    refused([](PageRun& run) { run.SetSpeed(2); }, "setSpeed: 2 is not a code of real=0&fast=1");
    refused([](PageRun&) { PageRun::FieldLowest(std::string("pbowl-limit\0", 12)); },
            "'pbowl-limit\\x00' is not a setting; the settings are step-interval, pbowl-speed, "
            "cbowl-speed, pbowl-initial-count, cbowl-initial-count, cbowl-initial-life, "
            "cbowl-gain, cbowl-breed-life, pbowl-breed-speed, pbowl-limit");
}

} // namespace
} // namespace pelloria
