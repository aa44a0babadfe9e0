// SPDX-License-Identifier: MIT
#include "sweep/Calibration.h"

#include "analysis/CalibrationReport.h"
#include "base/NumberText.h"
#include "base/WorkerThreads.h"
#include "design/AbcProposal.h"
#include "design/DesignRandom.h"
#include "formats/GenerationsCsv.h"
#include "formats/PosteriorCsv.h"
#include "formats/SummaryMetrics.h"
#include "model/SettingTable.h"
#include "options/OptionTable.h"
#include "options/SeedingRule.h"
#include "run/RunCancelled.h"
#include "run/RunObserver.h"
#include "run/SimulationRun.h"
#include "sweep/SimulationModel.h"

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>

namespace pelloria {

namespace {

// The predictive draws' streams: a generation no sampler's candidates take.
constexpr std::int64_t PREDICTIVE_STREAM = -1;

// Keeps the counts of step 0, every `every`-th step and the last.
class KeptCounts final : public RunObserver {
public:
    // The interval is a divisor in OnSample, so it must not be 0; Predictive passes at least 1.
    explicit KeptCounts(std::int64_t every) : Every(every) {}
    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override
    {
        // Remembered for each sample, kept or not, because the last step is not known as such
        // until OnFinished.
        Last = {step, pbowls, cbowls};
        if (step % Every == 0) {
            Add(step, pbowls, cbowls);
        }
    }
    // Adds the last sample unless the interval already kept it. With an interval of 10, a run
    // ending at step 25 keeps 0, 10, 20 and 25, while one ending at 20 does not get 20 twice.
    void OnFinished() override
    {
        if (Series.Steps.empty() || Series.Steps.back() != Last.Step) {
            Add(Last.Step, Last.PBowls, Last.CBowls);
        }
    }
    CountSeries Series;

private:
    struct Sample {
        std::int64_t Step = 0;
        std::int32_t PBowls = 0;
        std::int32_t CBowls = 0;
    };
    void Add(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
    {
        Series.Steps.push_back(step);
        Series.PBowls.push_back(pbowls);
        Series.CBowls.push_back(cbowls);
    }
    std::int64_t Every;
    Sample Last;
};

} // namespace

// Runs is a private copy of the base configuration whose metrics are replaced by the targets. They
// are read from Asked because spec has been moved from by then.
Calibration::Calibration(CalibrationSpec spec, const RunConfig& base)
    : Asked(std::move(spec)), Runs(base)
{
    Runs.Metrics = Asked.Targets;
}

// Builds a fresh model and sampler for each call and stores nothing in the object, so the caller
// must hand the result to the text, report and predictive methods itself. The stop flag goes to
// the model.
AbcResult Calibration::Run(const TargetValues& observed, const std::atomic<bool>* stop,
                           const AbcProgress& progress) const
{
    SimulationModel model(Asked.Vary, Asked.Targets, Runs, Asked.Replicates, Asked.Jobs, stop);
    AbcSettings settings;
    settings.Vary = Asked.Vary;
    settings.Particles = Asked.Particles;
    settings.Generations = Asked.Generations;
    settings.MinAcceptance = Asked.MinAcceptance;
    settings.Seed = Asked.Seed;
    settings.ClockStart = Runs.ClockStart;
    settings.TargetOption = Asked.TargetOption;
    // The names follow the order of Targets, since the sampler looks one up by the index of the
    // target it refuses.
    for (const RunMetric target : Asked.Targets) {
        settings.TargetNames.push_back(SummaryMetrics::Of(target).Name);
    }
    return AbcSmc(std::move(settings), model, observed).Run(progress);
}

std::string Calibration::PosteriorText(const AbcResult& result) const
{
    std::vector<std::string> settings;
    for (const VariedSetting& varied : Asked.Vary) {
        settings.push_back(varied.Name);
    }
    return PosteriorCsv::Text(settings, Asked.Targets, result.Particles);
}

std::string Calibration::GenerationsText(const AbcResult& result)
{
    return GenerationsCsv::Text(result.Generations);
}

// Draws particles by weight, with replacement, and runs each draw anew to get its counts over
// time. The configurations are all prepared first, on the calling thread; the workers then only
// simulate, so neither the draws nor the order of the series depends on the number of jobs.
std::vector<CountSeries> Calibration::Predictive(const AbcResult& result, std::size_t draws,
                                                 std::size_t samples,
                                                 const std::atomic<bool>* stop) const
{
    std::vector<double> cumulative;
    double total = 0;
    for (const PosteriorParticle& particle : result.Particles) {
        // Running totals; scaling the random number by the final total means the weights need not
        // sum to exactly 1.
        cumulative.push_back(total += particle.Weight);
    }
    std::vector<RunConfig> configs;
    for (std::size_t i = 0; i < draws && !cumulative.empty(); ++i) {
        // A stream per draw, so draw i picks the same particle however many draws are asked for.
        DesignRandom random(
            AbcProposal::StreamSeed(Asked.Seed, PREDICTIVE_STREAM, static_cast<std::int64_t>(i)));
        // Finds the first total above the random point. Weights 0.5, 0.3 and 0.2 give totals 0.5,
        // 0.8 and 1.0, and a point at 0.6 picks index 1. A particle of weight 0 is never the first
        // above.
        const auto found =
            std::upper_bound(cumulative.begin(), cumulative.end(), random.Unit() * total);
        // The cap covers a point that rounding has put at the total itself, where the search
        // returns the end.
        const PosteriorParticle& particle = result.Particles[std::min<std::size_t>(
            static_cast<std::size_t>(found - cumulative.begin()), cumulative.size() - 1)];
        RunConfig config = Runs;
        // Starts after the clock starts the calibration used, so the draws are new runs and not
        // repeats of those that were selected for fitting.
        config.ClockStart = result.NextClockStart + static_cast<std::int64_t>(i);
        for (std::size_t a = 0; a < Asked.Vary.size(); ++a) {
            // Values are in the order of Vary, so the same index names the setting and gives its
            // value. They are added after the fixed settings of the copy.
            config.Settings.push_back({SettingTable::Find(Asked.Vary[a].Name), particle.Values[a]});
        }
        configs.push_back(std::move(config));
    }
    // 100000 steps and 400 samples give 100000 / 399 = 250, which keeps 401 steps from 0 to
    // 100000. The bounds prevent a division by zero for fewer than 2 samples and an interval of 0
    // for short runs.
    const std::int64_t every = std::max<std::int64_t>(
        1, Runs.Steps / static_cast<std::int64_t>(std::max<std::size_t>(samples, 2) - 1));
    // Sized in advance, so that each worker moves its series into a slot of its own without a
    // lock.
    std::vector<CountSeries> series(configs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::exception_ptr error;
    const auto work = [&] {
        // Workers claim the next index from a shared counter, so a slow run does not hold up the
        // others. After a failure no new run is begun, but those under way finish.
        for (std::size_t i = next++; i < configs.size() && !failed.load(); i = next++) {
            try {
                // Cancelling is raised as an exception, so it takes the same way out as a failed
                // run. This check comes between runs, not within one.
                if (stop != nullptr && stop->load()) {
                    throw RunCancelled();
                }
                KeptCounts kept(every);
                SimulationRun run(configs[i]);
                const std::array<RunObserver*, 1> observers{&kept};
                run.Run(observers);
                series[i] = std::move(kept.Series);
            } catch (...) {
                // An exception must not leave a worker thread, so it is stored here; the first one
                // stored wins.
                const std::lock_guard guard(errorLock);
                error = error ? error : std::current_exception();
                failed.store(true);
            }
        }
    };
    {
        WorkerThreads threads;
        const auto workers = static_cast<std::size_t>(
            std::clamp<std::int64_t>(Asked.Jobs, 1, static_cast<std::int64_t>(configs.size())));
        // Counts from 1 because the calling thread works too. If a thread cannot be started, the
        // loop ends and those there are share the runs.
        for (std::size_t w = 1; w < workers && threads.Start(work); ++w) {
        }
        work();
        // The error and the series are read after this, when no worker can still be writing them.
        threads.Join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return series;
}

std::string Calibration::StopSentence(const AbcResult& result)
{
    const std::string generations =
        std::to_string(result.Generations.size()) +
        (result.Generations.size() == 1 ? " generation" : " generations");
    switch (result.Stopped) {
    case AbcStop::SeedFloor:
        return "It stopped after " + generations +
               ", when the next tolerance reached the seed's floor.";
    case AbcStop::Acceptance:
        // A positive abandoned acceptance belongs to a generation that was given up, which is not
        // among those counted; a share of 0.008 is shown as a percentage of 0.8.
        return "It stopped after " + generations +
               (result.AbandonedAcceptance > 0
                    ? ", when the next would have accepted " +
                          NumberText::Significant(100 * result.AbandonedAcceptance, 3) +
                          " % of its candidates, below --min-acceptance."
                    : ", when its acceptance fell below --min-acceptance.");
    case AbcStop::Generations:
        break;
    }
    return "It ran the " + generations + " asked for.";
}

std::string Calibration::ReportHtml(const AbcResult& result, const Observation& observed,
                                    const std::string& observationName,
                                    const std::string& commandLine, const std::string& version,
                                    const std::atomic<bool>* stop, std::size_t draws) const
{
    CalibrationReportInput input;
    input.CommandLine = commandLine;
    input.Version = version;
    input.ObservationName = observationName;
    input.Ranges = Asked.Vary;
    for (const RunMetric target : Asked.Targets) {
        input.Targets.push_back(SummaryMetrics::Of(target).Name);
    }
    input.Observed = observed.Values;
    input.Scales = result.Scales;
    input.ObservedHistory = observed.History;
    input.Prior = result.First;
    input.Posterior = result.Particles;
    input.Generations = result.Generations;
    input.Stopped = StopSentence(result);
    // As many kept steps as the chart has pixels across.
    input.Predictive = Predictive(result, draws, 400, stop);
    // These are the settings held fixed; the varied ones are added to copies in Predictive and do
    // not appear in Runs through it.
    for (const SettingValue& set : Runs.Settings) {
        input.FixedSettings.emplace_back(std::string(set.Setting->Name), set.Value);
    }
    if (Runs.FrameSize) {
        input.Frame = std::string(OptionTable::FrameWord(*Runs.FrameSize));
    }
    input.Steps = Runs.Steps;
    input.Seeding = static_cast<std::int32_t>(SeedingRule::Kind(true, Runs.Seeding));
    return CalibrationReport::Html(input);
}

} // namespace pelloria
