// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "EmptyPools.h"
#include "formats/StateJson.h"
#include "model/SettingTable.h"
#include "run/SimulationRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Checks the two text outputs of a run, the per-step CSV and the final-state JSON, against a
// SimulationRun stepped in the test with the same step count, clock start and settings. The
// command line goes through the fixture's Run, the file is read back, and its values are compared
// with the world in memory. State text is parsed for its values and scanned raw for its key order.
// A last test skips the command line and compares the exact JSON text of a world set up by hand.
QJsonObject ParseObject(const std::string& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    // A function that returns a value cannot use ASSERT, so a parse error is recorded and the test
    // goes on. The document is then null and object() gives an empty object, which makes the
    // callers' later checks fail too.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// QJsonObject sorts its keys, so the order in the file has to come from the raw text. Only quotes
// at depth 1 are read, which finds just the keys as long as no top-level value is a string and no
// key holds an escaped quote.
QStringList KeysInFileOrder(const std::string& objectText)
{
    QStringList keys;
    std::size_t at = 0;
    int depth = 0;
    for (; at < objectText.size(); ++at) {
        const char c = objectText[at];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"' && depth == 1) {
            const std::size_t end = objectText.find('"', at + 1);
            keys << QString::fromStdString(objectText.substr(at + 1, end - at - 1));
            // Resuming at the closing quote lets the loop's increment step past it; otherwise it
            // would be taken for the start of another key.
            at = end;
        }
    }
    return keys;
}

TEST_F(CliFixture, CsvHasAHeaderAndOneRowPerStepFromZero)
{
    const test::CliResult result =
        Run({"--steps", "300", "--clock-start", "1700000035", "--csv", PathOf("h.csv")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    const std::vector<std::string> lines = Lines(Read("h.csv"));
    // 300 steps give 301 rows, 0 to 300, and the header makes 302.
    ASSERT_EQ(lines.size(), 302u);
    EXPECT_EQ(lines[0], "step,pbowls,cbowls");
    EXPECT_EQ(lines[1], "0,20,5");

    // The same run stepped by hand: each row holds the counts after that step's paint.
    SimulationRun run(RunConfig{300, 1700000035, std::nullopt, {}});
    run.Begin(nullptr);
    for (std::int64_t k = 1; k <= 300; ++k) {
        run.Advance(nullptr);
        const std::string expected = std::to_string(k) + "," +
                                     std::to_string(run.World().CountLivingPBowls()) + "," +
                                     std::to_string(run.World().CountLivingCBowls());
        // The header and the row for step 0 come first, so step k is at index k + 1: step 1 is
        // lines[2].
        ASSERT_EQ(lines[static_cast<std::size_t>(k) + 1], expected);
    }

    const test::CliResult toStdout =
        Run({"--steps", "300", "--clock-start", "1700000035", "--csv", "-"});
    EXPECT_EQ(toStdout.Out, Read("h.csv"));
}

TEST_F(CliFixture, StateJsonHoldsTheWorldAfterTheLastPaint)
{
    const test::CliResult result = Run({"--steps", "2345", "--clock-start", "1700000035", "--set",
                                        "pbowl-limit=35", "--state", PathOf("s.json")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string text = Read("s.json");
    const QJsonObject state = ParseObject(text);
    EXPECT_EQ(KeysInFileOrder(text), (QStringList{"step", "history_stage", "graph_point_count",
                                                  "history", "pbowls", "cbowls"}));

    // The override has to match the --set argument above, or the two worlds would diverge.
    SimulationRun run(
        RunConfig{2345, 1700000035, std::nullopt, {{SettingTable::Find("pbowl-limit"), 35}}});
    run.Run({});
    const CBowlWorld& world = run.World();

    EXPECT_EQ(state["step"].toInt(), 2345);
    EXPECT_EQ(state["history_stage"].toInt(), 6000);
    EXPECT_EQ(state["graph_point_count"].toInt(), 234);
    const QJsonArray history = state["history"].toArray();
    ASSERT_EQ(history.size(), 234);
    for (qsizetype b = 0; b < history.size(); ++b) {
        const PopulationSample& entry = world.History[static_cast<std::size_t>(b)];
        EXPECT_EQ(history[b].toArray(), (QJsonArray{entry.PBowlCount, entry.CBowlCount})) << b;
    }

    const QJsonArray pbowls = state["pbowls"].toArray();
    ASSERT_EQ(pbowls.size(), world.CountLivingPBowls());
    // Starts below the first valid slot so that slot 0 passes the check for rising slots.
    int previousSlot = -1;
    for (const QJsonValue& value : pbowls) {
        const QJsonObject p = value.toObject();
        EXPECT_EQ(p.keys().size(), 7);
        const int slot = p["slot"].toInt();
        // Strictly rising slots rule out duplicates. Together with the matching count and the
        // Alive check, this means every living PBOWL is listed exactly once.
        EXPECT_GT(slot, previousSlot);
        previousSlot = slot;
        const CPBowl& bowl = world.PBowls[static_cast<std::size_t>(slot)];
        EXPECT_TRUE(bowl.Alive);
        EXPECT_EQ(
            (std::array{p["x"].toInt(), p["y"].toInt(), p["vx"].toInt(), p["vy"].toInt(),
                        p["breed_period"].toInt(), p["breed_counter"].toInt()}),
            (std::array{bowl.X, bowl.Y, bowl.VX, bowl.VY, bowl.BreedPeriod, bowl.BreedCounter}));
    }

    const QJsonArray cbowls = state["cbowls"].toArray();
    ASSERT_EQ(cbowls.size(), world.CountLivingCBowls());
    ASSERT_GT(cbowls.size(), 0);
    ASSERT_GT(pbowls.size(), 0);
    for (const QJsonValue& value : cbowls) {
        const QJsonObject c = value.toObject();
        // The slot and the eight values compared below make nine, so an added key fails here.
        EXPECT_EQ(c.keys().size(), 9);
        const CCBowl& bowl = world.CBowls[static_cast<std::size_t>(c["slot"].toInt())];
        EXPECT_TRUE(bowl.Alive);
        EXPECT_EQ((std::array{c["x"].toInt(), c["y"].toInt(), c["vx"].toInt(), c["vy"].toInt(),
                              c["life"].toInt(), c["reset_life"].toInt(), c["life_gain"].toInt(),
                              c["breed_life"].toInt()}),
                  (std::array{bowl.X, bowl.Y, bowl.VX, bowl.VY, bowl.Life, bowl.ResetLife,
                              bowl.LifeGain, bowl.BreedLife}));
    }
}

TEST(StateJson, EmptyPoolsAndAStoppedHistory)
{
    ManualClock clock(1);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.Seed(SEED_INITIAL);
    test::EmptyPools(world);
    // Setting the fields directly reaches this late state without running 600001 steps.
    world.StepCount = 600001;
    world.HistoryStage = HISTORY_STOPPED;
    // Comparing the whole text also pins the indentation, the form of empty arrays and the final
    // newline, which parsing would hide.
    EXPECT_EQ(StateJson::Text(world), "{\n"
                                      "  \"step\": 600001,\n"
                                      "  \"history_stage\": -1,\n"
                                      "  \"graph_point_count\": -1,\n"
                                      "  \"history\": [],\n"
                                      "  \"pbowls\": [],\n"
                                      "  \"cbowls\": []\n"
                                      "}\n");
}

} // namespace
