// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "ReadFile.h"
#include "Version.h"
#include "base/CliError.h"
#include "formats/SweepManifest.h"
#include "model/SettingTable.h"
#include "options/OptionValues.h"

#include <fstream>

using namespace pelloria;
using pelloria::test::CliFixture;

namespace {

struct ManifestCase {
    const char* Fixture;
    std::vector<std::string> Args;
};

// The manifests in manifests/ were written by an earlier build, which kept the
// version 1.0.0.1. Folders it wrote must still resume and merge, so this build
// writes the same bytes, and with them the same fingerprints, for the same sweeps.
TEST_F(CliFixture, SweepManifestKeepsTheBytesOfEarlierBuilds)
{
    {
        std::ofstream rows(PathOf("rows.csv"));
        rows << "pbowl-limit,cbowl-speed\n10,3\n500,9\n";
    }
    const std::vector<ManifestCase> cases = {
        {"grid-sweep.json",
         {"--steps", "3", "--clock-start", "1700000000", "--frame", "small", "--set",
          "cbowl-initial-count=5", "--set", "pbowl-limit=300", "--sweep", "pbowl-breed-speed=1,3",
          "--sweep", "cbowl-speed=2:6:2", "--runs", "2"}},
        // Empty settings and sweeps, and a design's rows.
        {"file-design.json",
         {"--steps", "1", "--clock-start", "5", "--frame", "large", "--design",
          PathOf("rows.csv")}},
        // No frame, a seed larger than a double holds exactly, and a flag.
        {"sobol-design.json",
         {"--steps", "2", "--clock-start", "1", "--design", "sobol", "--vary", "pbowl-limit=10:500",
          "--vary", "cbowl-speed=1:9", "--samples", "2", "--second-order", "--design-seed",
          "4611686018427387903"}},
    };
    const std::string earlier = "\"version\": \"1.0.0.1\"";
    for (const ManifestCase& c : cases) {
        const std::string folder = std::string("runs-") + c.Fixture;
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"--jobs", "1", "--summary", PathOf(folder + ".csv"), "--csv-dir",
                                 PathOf(folder)});
        const test::CliResult result = Run(args);
        ASSERT_EQ(result.Status, 0) << c.Fixture << ": " << result.Err;
        std::string expected =
            test::ReadFile(PELLORIA_MANIFEST_FIXTURES "/" + std::string(c.Fixture));
        const std::size_t version = expected.find(earlier);
        ASSERT_NE(version, std::string::npos) << c.Fixture;
        expected.replace(version, earlier.size(), "\"version\": \"" PELLORIA_VERSION "\"");
        EXPECT_EQ(Read(folder + "/sweep.json"), expected) << c.Fixture;

        // The folder resumes: every history is taken as it is.
        args.push_back("--resume");
        const std::string summary = Read(folder + ".csv");
        const test::CliResult resumed = Run(args);
        ASSERT_EQ(resumed.Status, 0) << c.Fixture << ": " << resumed.Err;
        EXPECT_EQ(Read(folder + ".csv"), summary) << c.Fixture;
    }
}

// Nesting far deeper than any manifest is refused before anything walks it: the
// message of another sweep would write the value out.
TEST(SweepManifest, DeepNestingIsNoManifest)
{
    RunConfig base;
    base.Steps = 3;
    base.ClockStart = 1;
    const SweepManifest manifest(SweepPlan({{SettingTable::Find("pbowl-limit"), {1, 2}}}, 1, base),
                                 PELLORIA_VERSION);
    const std::size_t depth = 200000;
    const std::string text = "{\"definition\": {\"clock_start\": " + std::string(depth, '[') +
                             std::string(depth, ']') + "}}";
    try {
        manifest.Matches(text, "runs", "runs/sweep.json", false);
        ADD_FAILURE() << "a manifest was accepted";
    } catch (const CliError& error) {
        EXPECT_STREQ(error.what(),
                     "--csv-dir: 'runs/sweep.json' is not a sweep manifest; use another directory");
    }
}

// A tampered manifest may hold a value of any size, up to the largest manifest
// read; the refusal quotes a short start of it, and of another version's name.
TEST(SweepManifest, ARefusalQuotesAShortStartOfWhatTheManifestHolds)
{
    RunConfig base;
    base.Steps = 3;
    base.ClockStart = 1;
    const SweepManifest manifest(SweepPlan({{SettingTable::Find("pbowl-limit"), {1, 2}}}, 1, base),
                                 PELLORIA_VERSION);
    const std::string huge(1 << 20, '7');
    std::string steps = manifest.Text();
    const std::size_t at = steps.find("\"steps\": 3");
    ASSERT_NE(at, std::string::npos) << steps;
    steps.replace(at, std::string("\"steps\": 3").size(), "\"steps\": \"" + huge + "\"");
    std::string version = manifest.Text();
    const std::size_t named = version.find(PELLORIA_VERSION);
    ASSERT_NE(named, std::string::npos) << version;
    version.replace(named, std::string(PELLORIA_VERSION).size(), huge);
    for (const std::string& text : {steps, version}) {
        try {
            manifest.Matches(text, "runs", "runs/sweep.json", true);
            ADD_FAILURE() << "a tampered manifest was accepted";
        } catch (const CliError& error) {
            const std::string message = error.what();
            EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
            EXPECT_NE(message.find("7777..."), std::string::npos) << message.substr(0, 300);
        }
    }
}

// The manifest names a design's method by the word the options take, whatever the
// enum's order: the words are part of the bytes that fingerprints hash.
TEST(SweepManifest, NamesEachDesignMethodByItsWord)
{
    const std::pair<DesignMethod, std::string> cases[] = {{DesignMethod::Lhs, "lhs"},
                                                          {DesignMethod::Sobol, "sobol"},
                                                          {DesignMethod::Morris, "morris"},
                                                          {DesignMethod::File, "file"}};
    RunConfig base;
    base.Steps = 3;
    for (const auto& [method, word] : cases) {
        Design design;
        design.Spec.Method = method;
        design.Spec.Vary = {{"pbowl-limit", 10, 500}};
        design.Spec.Samples = 1;
        design.Values = {{10}};
        const std::string text = SweepManifest(SweepPlan(design, 1, base), PELLORIA_VERSION).Text();
        EXPECT_NE(text.find("\"method\": \"" + word + "\""), std::string::npos) << word << text;
        EXPECT_EQ(MethodName(method), word);
    }
}

// A file design at the limit of runs: its manifest stays far below the largest
// that is read, reads back as this sweep's, and tells one changed row from it.
TEST(SweepManifest, AFileDesignOfTheMostRunsFitsItsManifest)
{
    RunConfig base;
    base.Steps = 3;
    base.ClockStart = 1;
    Design design;
    design.Spec.Method = DesignMethod::File;
    design.Spec.Vary = {{"pbowl-limit", 1, 500}, {"cbowl-speed", 1, 9}};
    design.Values.reserve(OptionValues::MAX_RUNS);
    for (std::int32_t row = 0; row < OptionValues::MAX_RUNS; ++row) {
        design.Values.push_back({1 + row % 500, 1 + row % 9});
    }
    const SweepManifest whole(SweepPlan(design, 1, base), PELLORIA_VERSION);
    const std::string text = whole.Text();
    EXPECT_LT(text.size(), SweepManifest::LARGEST / 100);
    EXPECT_TRUE(whole.Matches(text, "runs", "runs/sweep.json", true));
    design.Values[123456][1] = 1 + design.Values[123456][1] % 9;
    const SweepManifest changed(SweepPlan(design, 1, base), PELLORIA_VERSION);
    EXPECT_NE(changed.Fingerprint(), whole.Fingerprint());
    try {
        changed.Matches(text, "runs", "runs/sweep.json", true);
        ADD_FAILURE() << "another design's manifest was accepted";
    } catch (const CliError& error) {
        EXPECT_EQ(
            std::string(error.what()).rfind("--csv-dir: 'runs' holds another sweep (design ", 0),
            0u)
            << error.what();
    }
}

} // namespace
