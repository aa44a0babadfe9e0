// SPDX-License-Identifier: MIT
#include "CliFixture.h"

#include "json/JsonText.h"

#include <QFileInfo>

#include <fstream>
#include <string>
#include <vector>

using pelloria::test::CliFixture;

namespace {

const std::vector<std::string> PLAIN{"--steps", "3000", "--clock-start", "1700000035"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A sweep seeds as a reset; with --seeding first its run of the default value is
// the plain run, history byte for byte, which no sweep could give before.
TEST_F(CliFixture, FirstSeedingSweepHoldsThePlainRun)
{
    const auto plain = Run(With(PLAIN, {"--csv", PathOf("plain.csv")}));
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    for (const std::string seeding : {"", "first"}) {
        SCOPED_TRACE(seeding);
        std::vector<std::string> args =
            With(PLAIN, {"--sweep", "pbowl-limit=30,35", "--summary", PathOf(seeding + "s.csv"),
                         "--csv-dir", PathOf(seeding + "runs")});
        if (!seeding.empty()) {
            args = With(args, {"--seeding", seeding});
        }
        const auto sweep = Run(args);
        ASSERT_EQ(sweep.Status, 0) << sweep.Err;
        const std::string history = Read(seeding + "runs/pbowl-limit-35_rep-0.csv");
        const pelloria::Json manifest = pelloria::JsonText::Read(Read(seeding + "runs/sweep.json"));
        const pelloria::Json& definition = manifest.at("definition");
        if (seeding.empty()) {
            EXPECT_NE(history, Read("plain.csv"));
            EXPECT_FALSE(definition.contains("seeding"));
        } else {
            EXPECT_EQ(history, Read("plain.csv"));
            EXPECT_EQ(definition.at("seeding"), "first");
        }
    }
}

// --seeding reset is what any --set or --frame gave; --seeding first undoes it.
TEST_F(CliFixture, SeedingGivenDecidesOverTheSettingsGiven)
{
    const struct {
        std::vector<std::string> Args;
        std::vector<std::string> SameAs;
    } cases[] = {
        {{"--seeding", "reset"}, {"--frame", "mid"}},
        {{"--seeding", "reset"}, {"--set", "pbowl-limit=35"}},
        {{"--seeding", "first", "--frame", "mid"}, {}},
        {{"--seeding", "first", "--set", "pbowl-limit=35"}, {}},
    };
    const auto plain =
        Run(With(PLAIN, {"--csv", PathOf("plain.csv"), "--png", PathOf("plain.png")}));
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args[1]);
        const std::string a = std::to_string(n++);
        const std::string b = std::to_string(n++);
        const auto given = Run(
            With(With(PLAIN, c.Args), {"--csv", PathOf(a + ".csv"), "--png", PathOf(a + ".png")}));
        const auto same = Run(With(With(PLAIN, c.SameAs),
                                   {"--csv", PathOf(b + ".csv"), "--png", PathOf(b + ".png")}));
        ASSERT_EQ(given.Status, 0) << given.Err;
        ASSERT_EQ(same.Status, 0) << same.Err;
        EXPECT_EQ(Read(a + ".csv"), Read(b + ".csv"));
        EXPECT_EQ(Read(a + ".png"), Read(b + ".png"));
        // The two seedings are different runs.
        EXPECT_EQ(c.SameAs.empty(), Read(a + ".csv") == Read("plain.csv"));
    }
}

// The state names the seeding only when one is given, so that a state written
// without it keeps its bytes.
TEST_F(CliFixture, StateNamesTheSeedingGiven)
{
    ASSERT_EQ(Run(With(PLAIN, {"--state", PathOf("plain.json")})).Status, 0);
    ASSERT_EQ(Run(With(PLAIN, {"--seeding", "first", "--state", PathOf("first.json")})).Status, 0);
    const std::string plain = Read("plain.json");
    const std::string first = Read("first.json");
    EXPECT_EQ(plain.find("seeding"), std::string::npos);
    EXPECT_EQ(pelloria::JsonText::Read(first).at("seeding"), "first");
    // Otherwise the same world, key for key.
    pelloria::Json stripped = pelloria::JsonText::Read(first);
    stripped.erase("seeding");
    EXPECT_EQ(stripped, pelloria::JsonText::Read(plain));
}

// A first seeding's CBOWLs carry their record values whatever the CBOWL settings
// say, so setting one of them is refused, in each form; the other settings are
// taken, and a reset seeding takes the three.
TEST_F(CliFixture, FirstSeedingRefusesTheSettingsItIgnores)
{
    {
        std::ofstream design(PathOf("design.csv"));
        design << "cbowl-breed-life,pbowl-limit\n500,30\n600,40\n";
    }
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } refused[] = {
        {{"--set", "cbowl-gain=25"},
         "pelloria-sim: --set cbowl-gain: --seeding first ignores cbowl-gain (its CBOWLs carry "
         "25); give --seeding reset to set it\n"},
        {{"--sweep", "cbowl-initial-life=50,100", "--summary", PathOf("a.csv")},
         "pelloria-sim: --sweep cbowl-initial-life: --seeding first ignores cbowl-initial-life "
         "(its CBOWLs carry 100); give --seeding reset to set it\n"},
        {{"--design", "lhs", "--vary", "cbowl-breed-life=300:900", "--vary", "pbowl-limit=20:50",
          "--summary", PathOf("b.csv")},
         "pelloria-sim: --vary cbowl-breed-life: --seeding first ignores cbowl-breed-life (its "
         "CBOWLs carry 400); give --seeding reset to set it\n"},
        {{"--design", PathOf("design.csv"), "--summary", PathOf("c.csv")},
         "pelloria-sim: --design: '" + PathOf("design.csv") +
             "' has the column 'cbowl-breed-life': --seeding first ignores cbowl-breed-life (its "
             "CBOWLs carry 400); give --seeding reset to set it\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Args[0]);
        const auto result = Run(With({"--steps", "10", "--seeding", "first"}, c.Args));
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, c.Message);
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(PathOf("c.csv"))));
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--seeding", "first", "--set", "pbowl-limit=20"},
                                               {"--seeding", "reset", "--set", "cbowl-gain=25"},
                                               {"--set", "cbowl-gain=25"}}) {
        const auto result = Run(With({"--steps", "10"}, args));
        EXPECT_EQ(result.Status, 0) << result.Err;
    }
}

} // namespace
