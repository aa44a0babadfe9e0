// SPDX-License-Identifier: MIT
// --calibrate: ABC-SMC and rejection of real runs through the runner, their
// refusals, their determinism and the report's replays.
#include "CliFixture.h"
#include "HtmlMarkup.h"
#include "formats/CsvCells.h"
#include "formats/CsvTable.h"
#include "formats/ObservationFile.h"
#include "formats/PosteriorCsv.h"
#include "formats/SummaryMetrics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// The observation: a run at pbowl-limit 80 and cbowl-speed 3 of 1,500 steps, at a
// clock start the calibrations do not take.
const std::vector<std::string> Truth = {"--set",         "pbowl-limit=80", "--set",
                                        "cbowl-speed=3", "--steps",        "1500",
                                        "--clock-start", "1700000000"};
const std::vector<std::string> Targets = {"--target", "pbowls_max,pbowls_mean,cbowls_mean"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class CalibrateFixture : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        const test::CliResult made = Run(With(Truth, {"--csv", PathOf("observed.csv")}));
        ASSERT_EQ(made.Status, 0) << made.Err;
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    // A small ABC-SMC: 40 particles, 3 generations at most.
    std::vector<std::string> Smc(const std::vector<std::string>& more,
                                 const std::string& observed = "observed.csv",
                                 const std::string& targets = "pbowls_max,pbowls_mean,cbowls_mean",
                                 const std::string& speeds = "cbowl-speed=1:10",
                                 const std::string& particles = "40",
                                 const std::string& generations = "3") const
    {
        return With({"--calibrate", PathOf(observed), "--vary", "pbowl-limit=20:200", "--vary",
                     speeds, "--target", targets, "--particles", particles, "--generations",
                     generations, "--steps", "1500", "--clock-start", "1800000000"},
                    more);
    }
    static Posterior Parsed(const std::string& text)
    {
        return PosteriorCsv::Parse(text, "posterior");
    }
};

// The weighted quantile of a posterior's setting, as the report computes it.
double Quantile(const Posterior& posterior, std::size_t setting, double q)
{
    std::vector<std::pair<std::int32_t, double>> values;
    for (const PosteriorParticle& particle : posterior.Particles) {
        values.emplace_back(particle.Values[setting], particle.Weight);
    }
    std::sort(values.begin(), values.end());
    double total = 0;
    for (const auto& value : values) {
        total += value.second;
    }
    double below = 0;
    for (const auto& [value, weight] : values) {
        below += weight;
        if (below >= q * total * (1 - 1e-12)) {
            return value;
        }
    }
    return values.back().first;
}

} // namespace

// The same command gives the same bytes from one worker and from three: the
// candidates come in a fixed order from their own streams and are accepted in it.
// Every particle's row holds what the runs measured, within the tolerance.
TEST_F(CalibrateFixture, SameBytesWhateverTheWorkers)
{
    const test::CliResult one =
        Run(Smc({"--jobs", "1", "--posterior", PathOf("one.csv"), "--generations-out",
                 PathOf("one-gen.csv"), "--report", PathOf("one.html")}));
    ASSERT_EQ(one.Status, 0) << one.Err;
    const test::CliResult three =
        Run(Smc({"--jobs", "3", "--posterior", PathOf("three.csv"), "--generations-out",
                 PathOf("three-gen.csv"), "--report", PathOf("three.html")}));
    ASSERT_EQ(three.Status, 0) << three.Err;
    EXPECT_EQ(Read("one.csv"), Read("three.csv"));
    EXPECT_EQ(Read("one-gen.csv"), Read("three-gen.csv"));
    // The reports differ in the command line they show, and only there.
    const std::string report = test::WithoutCommandLine(Read("one.html"));
    EXPECT_TRUE(report == test::WithoutCommandLine(Read("three.html")));

    const Posterior posterior = Parsed(Read("one.csv"));
    ASSERT_EQ(posterior.Particles.size(), 40u);
    EXPECT_EQ(posterior.Settings, (std::vector<std::string>{"pbowl-limit", "cbowl-speed"}));
    EXPECT_EQ(posterior.Targets,
              (std::vector<std::string>{"pbowls_max", "pbowls_mean", "cbowls_mean"}));
    const std::vector<std::string> generations = Lines(Read("one-gen.csv"));
    ASSERT_GE(generations.size(), 3u);
    const double tolerance = std::stod(CsvCells::Of(generations.back())[1]);
    double weights = 0;
    for (const PosteriorParticle& particle : posterior.Particles) {
        EXPECT_LE(particle.Distance, tolerance);
        weights += particle.Weight;
    }
    EXPECT_NEAR(weights, 1, 1e-9);
    // Another seed, other particles.
    const test::CliResult other =
        Run(Smc({"--design-seed", "5", "--posterior", PathOf("other.csv")}));
    ASSERT_EQ(other.Status, 0) << other.Err;
    EXPECT_NE(Read("other.csv"), Read("one.csv"));
}

// The report's "run again" line of a best particle, run by the runner, writes a
// history whose metrics are the particle's to the last digit; the window's replay
// and the page's address name the same clock start and settings.
TEST_F(CalibrateFixture, ReportReplaysItsBestParticlesExactly)
{
    const test::CliResult made =
        Run(Smc({"--posterior", PathOf("posterior.csv"), "--report", PathOf("report.html")}));
    ASSERT_EQ(made.Status, 0) << made.Err;
    const std::string report = Read("report.html");
    for (const char* section :
         {"id=\"observation\"", "id=\"posterior\"", "id=\"generations\"", "id=\"predictive\"",
          "id=\"best\"", "class=\"chart marginal\"", "class=\"chart pair\"",
          "class=\"chart tolerance\"", "class=\"chart predictive\"", "class=\"floor\"",
          "class=\"spread prey\"", "class=\"observed\""}) {
        EXPECT_NE(report.find(section), std::string::npos) << section;
    }
    const std::string line = test::Stretch(report, "run again: <code>", "</code>");
    ASSERT_FALSE(line.empty());
    // The command as text: its words without their markup.
    const std::string command = test::WithoutTags(line.substr(std::string("run again: ").size()));
    std::istringstream words(command);
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    ASSERT_EQ(args.front(), "pelloria-sim");
    args.erase(args.begin());
    args.back() = PathOf("again.csv");
    const test::CliResult again = Run(args);
    ASSERT_EQ(again.Status, 0) << again.Err;

    const std::vector<RunMetric> targets =
        SummaryMetrics::Parse("pbowls_max,pbowls_mean,cbowls_mean", "--target");
    RunConfig config;
    config.Metrics = targets;
    const Observation replayed =
        ObservationFile::Read(PathOf("again.csv"), config, targets, "again");
    const auto clock = std::find(args.begin(), args.end(), "--clock-start");
    ASSERT_NE(clock, args.end());
    const Posterior posterior = Parsed(Read("posterior.csv"));
    const auto particle = std::find_if(
        posterior.Particles.begin(), posterior.Particles.end(),
        [&](const PosteriorParticle& p) { return std::to_string(p.ClockStart) == *(clock + 1); });
    ASSERT_NE(particle, posterior.Particles.end());
    EXPECT_EQ(replayed.Values, particle->Targets);
    // The best is listed first.
    for (const PosteriorParticle& p : posterior.Particles) {
        EXPECT_GE(p.Distance, particle->Distance);
    }
    const std::string text = test::WithoutTags(report);
    const std::string query = "?clock-start=" + *(clock + 1) +
                              "&amp;set=pbowl-limit=" + std::to_string(particle->Values[0]) +
                              "&amp;";
    EXPECT_NE(text.find(query), std::string::npos) << query;
}

// The synthetic truth at a small size: after 3 generations of 100 particles,
// ABC-SMC's 90 % intervals hold the settings the observation ran at, and the
// speed's, which every target depends on, is already narrower than its prior by
// half again (docs/figures.md gives the full size, run until the seed's floor).
// Rejection over a design's summary, the independent check: its posterior's
// medians lie in ABC-SMC's 90 % intervals and ABC-SMC's in its own, and its
// particles are the summary's closest runs, each replayable by its clock start.
TEST_F(CalibrateFixture, SmcFindsTheTruthAndRejectionAgrees)
{
    const test::CliResult design =
        Run({"--design", "lhs", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
             "--samples", "1500", "--steps", "1500", "--clock-start", "1900000000", "--metrics",
             "pbowls_max,pbowls_mean,cbowls_mean", "--summary", PathOf("design.csv")});
    ASSERT_EQ(design.Status, 0) << design.Err;
    const test::CliResult rejected =
        Run({"--calibrate", PathOf("observed.csv"), "--target",
             "pbowls_max,pbowls_mean,cbowls_mean", "--steps", "1500", "--accept", "0.06",
             "--from-summary", PathOf("design.csv"), "--posterior", PathOf("rejection.csv")});
    ASSERT_EQ(rejected.Status, 0) << "ERR " << rejected.Err;
    const test::CliResult smc =
        Run(Smc({"--posterior", PathOf("smc.csv")}, "observed.csv",
                "pbowls_max,pbowls_mean,cbowls_mean", "cbowl-speed=1:10", "100"));
    ASSERT_EQ(smc.Status, 0) << smc.Err;

    const Posterior rejection = Parsed(Read("rejection.csv"));
    const Posterior sampled = Parsed(Read("smc.csv"));
    ASSERT_EQ(rejection.Particles.size(), 90u);
    EXPECT_EQ(rejection.Settings, sampled.Settings);
    for (std::size_t i = 1; i < rejection.Particles.size(); ++i) {
        EXPECT_GE(rejection.Particles[i].Distance, rejection.Particles[i - 1].Distance);
    }
    const std::int32_t truth[] = {80, 3};
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_LE(Quantile(sampled, s, 0.05), truth[s]) << sampled.Settings[s];
        EXPECT_GE(Quantile(sampled, s, 0.95), truth[s]) << sampled.Settings[s];
    }
    EXPECT_GE(10.0 / (Quantile(sampled, 1, 0.95) - Quantile(sampled, 1, 0.05) + 1), 1.5);
    for (std::size_t s = 0; s < 2; ++s) {
        const double rejectionMedian = Quantile(rejection, s, 0.5);
        const double smcMedian = Quantile(sampled, s, 0.5);
        EXPECT_GE(rejectionMedian, Quantile(sampled, s, 0.05)) << rejection.Settings[s];
        EXPECT_LE(rejectionMedian, Quantile(sampled, s, 0.95)) << rejection.Settings[s];
        EXPECT_GE(smcMedian, Quantile(rejection, s, 0.05)) << rejection.Settings[s];
        EXPECT_LE(smcMedian, Quantile(rejection, s, 0.95)) << rejection.Settings[s];
    }
    // The closest run's row of the summary holds its values and clock start.
    const CsvTable summary = CsvTable::Parse(Read("design.csv"), "design");
    const PosteriorParticle& best = rejection.Particles.front();
    const auto clock = static_cast<std::size_t>(summary.Column("clock_start"));
    const auto row = std::find_if(summary.Rows.begin(), summary.Rows.end(), [&](const auto& cells) {
        return cells[clock] == std::to_string(best.ClockStart);
    });
    ASSERT_NE(row, summary.Rows.end());
    EXPECT_EQ((*row)[static_cast<std::size_t>(summary.Column("pbowl-limit"))],
              std::to_string(best.Values[0]));
}

// A one-row table of the history's own metrics is the same observation, and the
// history's counts at every tenth step give the metrics of those samples.
TEST_F(CalibrateFixture, ObservationIsAHistoryOrATableOfTargets)
{
    const std::vector<RunMetric> targets =
        SummaryMetrics::Parse("pbowls_max,pbowls_mean,cbowls_mean,cbowls_extinct_step", "t");
    RunConfig config;
    config.Metrics = targets;
    const Observation history =
        ObservationFile::Read(PathOf("observed.csv"), config, targets, "--calibrate");
    ASSERT_EQ(history.History.Steps.size(), 1501u);
    ASSERT_TRUE(history.Values[0].has_value());
    std::string table = "cbowls_mean,pbowls_max,pbowls_mean,pbowls_final,cbowls_extinct_step\n";
    const auto text = [](const std::optional<double>& value) {
        std::ostringstream out;
        out.precision(17);
        if (value) {
            out << *value;
        }
        return out.str();
    };
    table += text(history.Values[2]) + "," + text(history.Values[0]) + "," +
             text(history.Values[1]) + ",7," + text(history.Values[3]) + "\n";
    Write("table.csv", table);
    EXPECT_EQ(ObservationFile::Read(PathOf("table.csv"), config, targets, "--calibrate").Values,
              history.Values);

    std::string thinned;
    const std::vector<std::string> lines = Lines(Read("observed.csv"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || (i - 1) % 10 == 0) {
            thinned += lines[i] + "\n";
        }
    }
    Write("thinned.csv", thinned);
    const Observation sparse =
        ObservationFile::Read(PathOf("thinned.csv"), config, targets, "--calibrate");
    EXPECT_EQ(sparse.History.Steps.size(), 151u);
    EXPECT_EQ(sparse.History.Steps.back(), 1500);
    EXPECT_LE(*sparse.Values[0], *history.Values[0]);
}

// Each mistake: status 2, one line that names it, and no output made.
TEST_F(CalibrateFixture, BadInputGetsOneLineAndStatusTwo)
{
    Write("unknown.csv", "pbowls_mean,dogs_mean\n3,4\n");
    Write("short.csv", "step,pbowls,cbowls\n0,20,5\n");
    Write("early.csv", "step,pbowls,cbowls\n0,20,5\n10,21,5\n");
    Write("negative.csv", "step,pbowls,cbowls\n0,20,5\n1,-1,5\n");
    Write("steps.csv", "steps\n1500\n");
    const struct {
        std::vector<std::string> Args;
        std::string Says;
    } cases[] = {
        {Smc({}, "unknown.csv"), "has the column 'dogs_mean'"},
        {Smc({}, "short.csv"), "has 1 samples; a history needs two"},
        {Smc({"--metrics-from", "500"}, "early.csv"), "ends at step 10, before --metrics-from 500"},
        {Smc({}, "negative.csv"), "a negative count at step 1"},
        {Smc({}, "observed.csv", "pbowls_meen"), "--target: 'pbowls_meen' is not a metric"},
        {Smc({}, "steps.csv", "steps"),
         "--target: steps is the same in every run of the first generation"},
        {Smc({}, "observed.csv", "pbowls_mean", "cbowl-speed=0:30"), "--vary cbowl-speed LO"},
        {Smc({"--accept", "0.1"}), "--accept needs --from-summary FILE"},
        {Smc({"--accept", "1.5", "--from-summary", PathOf("observed.csv")}),
         "--accept: '1.5' is not a share"},
        {Smc({"--sweep", "cbowl-gain=10,20"}), "--calibrate cannot be used with --sweep"},
        {Smc({"--find", "coexist"}), "--calibrate and --find cannot be used together"},
        {Smc({"--csv-dir", PathOf("runs")}), "--csv-dir"},
        {{"--calibrate", PathOf("observed.csv"), "--vary", "pbowl-limit=20:200", "--target",
          "pbowls_mean"},
         "--calibrate needs --posterior FILE"},
    };
    for (const auto& [args, says] : cases) {
        // Every case but the one of no outputs asks for two.
        const bool outputs = says != "--calibrate needs --posterior FILE";
        const test::CliResult result =
            Run(outputs ? With(args, {"--posterior", PathOf("posterior.csv"), "--report",
                                      PathOf("report.html")})
                        : args);
        EXPECT_EQ(result.Status, 2) << says;
        EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
        EXPECT_NE(result.Err.find(says), std::string::npos) << "ERR " << result.Err;
        EXPECT_FALSE(std::filesystem::exists(PathOf("posterior.csv"))) << says;
        EXPECT_FALSE(std::filesystem::exists(PathOf("report.html"))) << says;
    }
}
