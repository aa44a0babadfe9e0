// SPDX-License-Identifier: MIT
#include "PageRun.h"

#include "CliError.h"
#include "Clock.h"
#include "CsvHistoryWriter.h"
#include "FieldInteger.h"
#include "OptionTable.h"
#include "OptionValues.h"
#include "OutputFile.h"
#include "Printable.h"
#include "SettingTable.h"

#include <algorithm>
#include <sstream>

namespace pelloria {

namespace {

// The page's own parameter; the others are the window's replay options.
constexpr std::string_view SpeedParameter = "speed";
constexpr std::array<std::string_view, 2> Speeds{"real", "fast"};
constexpr std::string_view SpeedChoices = "real or fast";

// The window's replay options, by the names the address gives them.
const OptionSpec* ReplayOption(const std::string& name)
{
    const OptionSpec* spec = OptionTable::Find("--" + name, PROGRAM_WINDOW);
    return spec != nullptr && (spec->Forms & FORM_WINDOW) != 0 ? spec : nullptr;
}

std::string PageParameters()
{
    std::string names;
    for (const OptionSpec& spec : OptionTable::All()) {
        if ((spec.Programs & PROGRAM_WINDOW) != 0 && (spec.Forms & FORM_WINDOW) != 0 &&
            !spec.IsOperand()) {
            names += (names.empty() ? "" : ", ") + std::string(spec.Name.substr(2));
        }
    }
    return names + " and " + std::string(SpeedParameter) + " (" + std::string(SpeedChoices) + ")";
}

// The settings dialog checks its fields in this order.
constexpr std::array<std::int32_t CBowlWorld::*, 10> DialogOrder{
    &CBowlWorld::CBowlInitialCount, &CBowlWorld::PBowlInitialCount, &CBowlWorld::CBowlInitialLife,
    &CBowlWorld::CBowlGain,         &CBowlWorld::CBowlBreedLife,    &CBowlWorld::PBowlBreedSpeed,
    &CBowlWorld::CBowlSpeed,        &CBowlWorld::PBowlSpeed,        &CBowlWorld::PBowlLimit,
    &CBowlWorld::StepInterval};

static_assert(CBowlWorld::PBOWL_SLOTS <= 0xffff && CBowlWorld::CBOWL_SLOTS <= 0xffff,
              "the history keeps each count in 16 bits");

// The side of a creature's picture.
constexpr std::int32_t PictureSide = 32;

// The runner's messages name options as typed on a command line; the address
// names them without the dashes.
std::string AsParameter(const std::string& message)
{
    return message.rfind("--", 0) == 0 ? message.substr(2) : message;
}

const SettingSpec& FieldSpec(const std::string& setting)
{
    const SettingSpec* spec = SettingTable::Find(setting);
    if (spec == nullptr) {
        throw std::invalid_argument("not a setting: " + setting);
    }
    return *spec;
}

} // namespace

void PageRun::Read(const std::string& name, const std::string& value)
{
    if (name == SpeedParameter) {
        if (std::find(Speeds.begin(), Speeds.end(), value) == Speeds.end()) {
            throw CliError(name + ": '" + Printable(value) + "' is not accepted; it accepts " +
                           std::string(SpeedChoices));
        }
        return;
    }
    const OptionSpec* spec = ReplayOption(name);
    if (spec == nullptr) {
        throw CliError("unknown parameter '" + Printable(name) + "'; the page takes " +
                       PageParameters());
    }
    if (!spec->TakesValue() && !value.empty()) {
        throw CliError(name + ": takes no value");
    }
    try {
        Reader.Read(*spec, "--" + name, spec->TakesValue() ? &value : nullptr);
    } catch (const CliError& error) {
        throw CliError(AsParameter(Printable(error.what())));
    }
}

void PageRun::Begin()
{
    if (!Run) {
        Config.ClockStart = Given.ClockStart.value_or(WallClock().SecondsSinceEpoch());
        Config.FrameSize = Given.FrameSize;
        Config.Settings = Given.Settings;
        GraphScale = Given.GraphScale;
    }
    Run = std::make_unique<SimulationRun>(Config);
    Image = std::make_unique<SceneImage>(Config.FrameSize.value_or(FRAME_MID));
    if (GraphScale) {
        Run->SetGraphScale(*GraphScale, nullptr);
    }
    Samples.clear();
    Run->Begin(Image.get());
    Sample();
}

std::int64_t PageRun::RunSteps(std::int64_t count)
{
    std::int64_t done = 0;
    while (done < count) {
        // Only the last step's picture is looked at; each one before it is painted
        // as far as the next step leaves it showing, ageing the CBOWLs all the same.
        const bool last =
            done + 1 == count || (Given.StopAt && Run->StepsDone() + 1 == *Given.StopAt);
        Run->Advance(Image.get(), last);
        Sample();
        ++done;
        if (StopReached()) {
            break;
        }
    }
    return done;
}

bool PageRun::StopReached() const
{
    return Given.StopAt && Run->StepsDone() == *Given.StopAt;
}

void PageRun::Sample()
{
    if (StepsDone() <= HistoryLimit) {
        Samples.push_back({static_cast<std::uint16_t>(World().CountLivingPBowls()),
                           static_cast<std::uint16_t>(World().CountLivingCBowls())});
    }
}

void PageRun::NewBowl()
{
    // An arena size given seeds as a reset does, as the window's NEW BOWL seeds.
    Config.FrameSize = World().FrameSize;
    Begin();
}

void PageRun::SetFrame(std::int32_t frameSize)
{
    Config.FrameSize = frameSize;
    Begin();
}

void PageRun::SetGraphScale(std::int32_t scale)
{
    Run->SetGraphScale(scale, Image.get());
    GraphScale = scale;
}

std::int32_t PageRun::FieldLowest(const std::string& setting)
{
    const SettingSpec& spec = FieldSpec(setting);
    return spec.Min / spec.Multiple;
}

std::int32_t PageRun::FieldHighest(const std::string& setting)
{
    const SettingSpec& spec = FieldSpec(setting);
    return spec.Max / spec.Multiple;
}

std::int32_t PageRun::FieldValue(const std::string& setting) const
{
    const SettingSpec& spec = FieldSpec(setting);
    return World().*spec.Field / spec.Multiple;
}

std::optional<PageRun::FieldProblem> PageRun::ApplyFields(const std::vector<std::string>& settings,
                                                          const std::vector<std::string>& texts)
{
    std::vector<SettingValue> values;
    for (std::int32_t CBowlWorld::*field : DialogOrder) {
        const SettingSpec& spec = SettingTable::Of(field);
        std::string text = std::to_string(World().*field / spec.Multiple);
        for (std::size_t i = 0; i < settings.size() && i < texts.size(); ++i) {
            if (settings[i] == spec.Name) {
                text = texts[i];
            }
        }
        const std::string name(spec.Name);
        const std::optional<std::int64_t> value = ParseFieldInteger(text);
        if (!value) {
            return FieldProblem{name, FieldProblem::NotInteger, 0, 0};
        }
        if (*value < FieldLowest(name) || *value > FieldHighest(name)) {
            return FieldProblem{name, FieldProblem::OutOfRange, FieldLowest(name),
                                FieldHighest(name)};
        }
        values.push_back({&spec, static_cast<std::int32_t>(*value) * spec.Multiple});
    }
    // Only what differs from the defaults goes into the run and its link; the
    // arena size given makes the seeding a reset's, as after OK in the window.
    CBowlWorld defaults{WallClock()};
    defaults.InitDefaults();
    Config.Settings.clear();
    for (const SettingSpec& spec : SettingTable::All()) {
        for (const SettingValue& set : values) {
            if (set.Setting == &spec && set.Value != defaults.*spec.Field) {
                Config.Settings.push_back(set);
            }
        }
    }
    Config.FrameSize = World().FrameSize;
    Begin();
    return std::nullopt;
}

std::optional<PageRun::CreatureFields> PageRun::CreatureAt(std::int32_t x, std::int32_t y) const
{
    const auto covers = [x, y](const CBowl& bowl) {
        return bowl.Alive && x >= bowl.X && x < bowl.X + PictureSide && y >= bowl.Y &&
               y < bowl.Y + PictureSide;
    };
    // CBOWLs are drawn after PBOWLs, each kind in slot order.
    for (std::int32_t slot = CBowlWorld::CBOWL_SLOTS - 1; slot >= 0; --slot) {
        if (covers(World().CBowls[static_cast<std::size_t>(slot)])) {
            return Creature(true, slot);
        }
    }
    for (std::int32_t slot = CBowlWorld::PBOWL_SLOTS - 1; slot >= 0; --slot) {
        if (covers(World().PBowls[static_cast<std::size_t>(slot)])) {
            return Creature(false, slot);
        }
    }
    return std::nullopt;
}

std::optional<PageRun::CreatureFields> PageRun::Creature(bool isCBowl, std::int32_t slot) const
{
    const std::int32_t slots = isCBowl ? CBowlWorld::CBOWL_SLOTS : CBowlWorld::PBOWL_SLOTS;
    if (slot < 0 || slot >= slots) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(slot);
    const CBowl& bowl =
        isCBowl ? static_cast<const CBowl&>(World().CBowls[index]) : World().PBowls[index];
    if (!bowl.Alive) {
        return std::nullopt;
    }
    CreatureFields fields{isCBowl, slot, bowl.X, bowl.Y, bowl.VX, bowl.VY, {}};
    if (isCBowl) {
        const CCBowl& c = World().CBowls[index];
        fields.Own = {c.Life, c.ResetLife, c.LifeGain, c.BreedLife, c.ShownState()};
    } else {
        const CPBowl& p = World().PBowls[index];
        fields.Own = {p.BreedPeriod, p.BreedCounter, 0, 0, 0};
    }
    return fields;
}

std::string PageRun::Csv(std::int64_t from, std::int64_t count) const
{
    const std::int64_t to = std::min(HistoryRows(), from + std::max<std::int64_t>(count, 0));
    std::ostringstream text;
    {
        OutputFile output("--csv", "-", &text);
        CsvHistoryWriter writer(output);
        for (std::int64_t step = std::max<std::int64_t>(from, 0); step < to; ++step) {
            const auto& counts = Samples[static_cast<std::size_t>(step)];
            writer.OnSample(step, counts[0], counts[1]);
        }
        output.Commit();
    }
    std::string rows = text.str();
    // The writer begins with the header, which only the first rows carry.
    return from > 0 ? rows.substr(rows.find('\n') + 1) : rows;
}

std::vector<std::pair<std::string, std::string>> PageRun::RunOptions() const
{
    std::vector<std::pair<std::string, std::string>> options{
        {"clock-start", std::to_string(Config.ClockStart)}};
    for (const SettingValue& set : Config.Settings) {
        options.emplace_back("set",
                             std::string(set.Setting->Name) + "=" + std::to_string(set.Value));
    }
    if (Config.FrameSize) {
        options.emplace_back("frame", OptionTable::FrameWord(*Config.FrameSize));
    }
    return options;
}

std::string PageRun::Command() const
{
    std::string command = "pelloria-sim";
    for (const auto& [name, value] : RunOptions()) {
        command += " --" + name + " " + value;
    }
    return command + " --steps " + std::to_string(Run->StepsDone()) + " --csv pelloria-" +
           std::to_string(Config.ClockStart) + ".csv";
}

std::string PageRun::Link() const
{
    std::string link;
    for (const auto& [name, value] : RunOptions()) {
        link += (link.empty() ? "" : "&") + name + "=" + value;
    }
    if (GraphScale) {
        link += "&graph-scale=" +
                std::string(OptionTable::ChoiceWord(
                    *OptionTable::Find("--graph-scale", PROGRAM_WINDOW), *GraphScale));
    }
    if (Run->StepsDone() > 0) {
        link += "&start&stop-at=" + std::to_string(Run->StepsDone());
    }
    return link;
}

const std::vector<std::uint8_t>& PageRun::Rgba()
{
    const RasterImage& picture = Image->Pixels();
    const std::size_t pixels =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    Canvas.resize(pixels * 4);
    const std::uint8_t* from = picture.Data();
    std::uint8_t* to = Canvas.data();
    for (std::size_t i = 0; i < pixels; ++i, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 255;
    }
    return Canvas;
}

} // namespace pelloria
