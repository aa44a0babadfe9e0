// SPDX-License-Identifier: MIT
#include "web/PageRun.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Joined.h"
#include "base/Printable.h"
#include "display/CreatureAt.h"
#include "files/OutputFile.h"
#include "formats/CsvHistoryWriter.h"
#include "model/CreatureFieldTable.h"
#include "model/SettingTable.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"
#include "options/PageSpeed.h"
#include "options/ReplayOptions.h"
#include "options/StopCondition.h"

#include <algorithm>
#include <sstream>
#include <type_traits>

namespace pelloria {

namespace {

// The page's own parameter; the others are the window's replay options.
const OptionSpec& SpeedOption = PageSpeed::Parameter();

// The window's replay options the address takes: all but --fast, which the page's
// own speed stands for.
bool IsParameter(const OptionSpec& spec)
{
    // The specs are compared by address, which works because OptionTable hands out a reference to
    // its one entry for an option; a copied spec would not be recognised as --fast here.
    return (spec.Programs & PROGRAM_WINDOW) != 0 && (spec.Forms & FORM_WINDOW) != 0 &&
           !spec.IsOperand() && &spec != &OptionTable::Of(&GivenOptions::Fast, PROGRAM_WINDOW);
}

// The window's replay options, by the names the address gives them.
const OptionSpec* ReplayOption(const std::string& name)
{
    // The table knows its options with their dashes, so they are put back for the lookup. An
    // option that exists but is no parameter gives null just as an unknown name does: "fast" finds
    // --fast, fails IsParameter, and Read then reports it as unknown.
    const OptionSpec* spec = OptionTable::Find("--" + name, PROGRAM_WINDOW);
    return spec != nullptr && IsParameter(*spec) ? spec : nullptr;
}

// The window's replay option that sets a field.
const OptionSpec& ReplayOption(OptionField field)
{
    return OptionTable::Of(field, PROGRAM_WINDOW);
}

// A choice option's words and values as an address's query.
std::string ChoicesQuery(const OptionSpec& spec)
{
    std::string query;
    for (const OptionChoice& choice : spec.Choices) {
        // The separator goes in only once something stands before it: words A and B with values 1
        // and 2 make "A=1&B=2", and an option without choices makes the empty string.
        query += Joined({query.empty() ? "" : "&", choice.Word, "=", std::to_string(choice.Value)});
    }
    return query;
}

// The runner's option whose parameter the page's checkbox is.
const OptionSpec& StopWhenOption()
{
    return OptionTable::Of(&GivenOptions::StopWhen, PROGRAM_SIM);
}

std::string PageParameters()
{
    std::string names;
    for (const OptionSpec& spec : OptionTable::All()) {
        if (IsParameter(spec)) {
            names += Joined({names.empty() ? "" : ", ", ReplayOptions::ParameterName(spec)});
        }
    }
    return Joined({names, ", ", SpeedOption.Name, " (", OptionValues::ChoiceList(SpeedOption),
                   ") and ", PageRun::StopWhenParameter(), " (", PageRun::StopWhenWord(), ")"});
}

// Sample casts both counts to 16 bits without a check, and a count of 65536 would be stored as 0.
static_assert(CBowlWorld::PBOWL_SLOTS <= 0xffff && CBowlWorld::CBOWL_SLOTS <= 0xffff,
              "the history keeps each count in 16 bits");

// The runner's messages name options as typed on a command line; the address
// names them without the dashes.
std::string AsParameter(const std::string& message)
{
    // Searching backwards from position 0 can match only at the very start, so dashes further on
    // in the message stay as they are.
    return message.rfind("--", 0) == 0 ? message.substr(2) : message;
}

const SettingSpec& FieldSpec(const std::string& setting)
{
    // An unknown name throws here rather than coming back as null, so the callers can use the
    // reference at once.
    const SettingSpec* spec = SettingTable::Find(setting);
    if (spec == nullptr) {
        throw CliError("'" + Printable(setting) + "' is not a setting; the settings are " +
                       SettingTable::Names());
    }
    return *spec;
}

// A menu's code as the page's script hands it over; CliError for one of no word.
std::int32_t MenuCode(const OptionSpec& spec, std::int32_t code, std::string_view what)
{
    // The code comes back unchanged when a choice has it. Callers use this as the argument of
    // their session call, so a refused code throws before the session is touched.
    for (const OptionChoice& choice : spec.Choices) {
        if (choice.Value == code) {
            return code;
        }
    }
    throw CliError(
        Joined({what, ": ", std::to_string(code), " is not a code of ", ChoicesQuery(spec)}));
}

} // namespace

// The page's own two names are tried before the option table. Repeats differ: a second speed is
// checked and then ignored, a second stop-when is refused, and any other parameter is left to
// Reader to judge.
void PageRun::Read(const std::string& name, const std::string& value)
{
    if (name == SpeedOption.Name) {
        const auto speed =
            std::find_if(SpeedOption.Choices.begin(), SpeedOption.Choices.end(),
                         [&](const OptionChoice& choice) { return choice.Word == value; });
        if (speed == SpeedOption.Choices.end()) {
            throw CliError(name + ": '" + Printable(value) + "' is not accepted; it accepts " +
                           OptionValues::ChoiceList(SpeedOption));
        }
        // A later speed must still be an accepted word to get this far, but Pace stays as the
        // first one set it.
        if (!SpeedGiven) {
            Pace = speed->Value;
            SpeedGiven = true;
        }
        return;
    }
    if (name == StopWhenParameter()) {
        if (value != StopWhenWord()) {
            throw CliError(name + ": '" + Printable(value) + "' is not accepted; it accepts " +
                           std::string(StopWhenWord()));
        }
        // This has a flag of its own because StopWhenExtinct also follows the page's checkbox and
        // so cannot tell whether the address gave the parameter.
        if (StopWhenGiven) {
            throw CliError(name + ": given more than once");
        }
        StopWhenGiven = true;
        StopWhenExtinct = true;
        return;
    }
    const OptionSpec* spec = ReplayOption(name);
    if (spec == nullptr) {
        throw CliError("unknown parameter '" + Printable(name) + "'; the page takes " +
                       PageParameters());
    }
    // A query cannot tell "name" from "name=" here, so an empty value counts as none and only a
    // non-empty one is refused.
    if (!spec->TakesValue() && !value.empty()) {
        throw CliError(name + ": takes no value");
    }
    try {
        // The dashes are added because the reader's messages name the option as it is passed in;
        // AsParameter takes them off again below. A null value tells the reader that none was
        // given.
        Reader.Read(*spec, "--" + name, spec->TakesValue() ? &value : nullptr);
    } catch (const CliError& error) {
        throw CliError(AsParameter(Printable(error.what())));
    }
}

void PageRun::Begin()
{
    if (Begun) {
        Session.Restart();
    } else {
        // The clock start is settled once, in a copy, so the session holds a definite one even
        // when the address gave none, and later replays start from the same second. Given keeps
        // only what was read. The options must be set before StartUp, and Begun is set last, so a
        // throw on the way leaves the run not begun.
        GivenOptions options = Given;
        options.ClockStart = RunConfig::FromOptions(Given).ClockStart;
        Session.SetOptions(options);
        Session.StartUp();
        Begun = true;
    }
    Seeded();
}

// Must follow each seeding, or the old run's counts would stay in front of the new ones and rows
// would no longer match steps. Taking WereExtinct from the seeded world means that a bowl seeded
// with nothing alive does not count as dying out at its first step.
void PageRun::Seeded()
{
    Samples.clear();
    Sample();
    WereExtinct = Extinct();
    DiedOut = false;
}

bool PageRun::Extinct() const
{
    return StopHolds(STOP_ALL_EXTINCT, World().CountLivingPBowls(), World().CountLivingCBowls());
}

std::int64_t PageRun::RunSteps(std::int64_t count)
{
    std::int64_t done = 0;
    while (done < count) {
        // Only the last step's picture is looked at; each one before it is painted
        // as far as the next step leaves it showing, ageing the CBOWLs all the same.
        const bool seen = done + 1 == count;
        // With a count of 3, seen is false, false, true. The counts are read only after this call
        // because its paint ages the CBOWLs and can kill the last of them.
        const bool stop = Session.Step(true, seen);
        Sample();
        ++done;
        const bool extinct = Extinct();
        // Only the change from living to extinct stops the run. If the last creature dies at step
        // 40, the run stops there, yet a further call goes on from step 41, since WereExtinct is
        // then true. WereExtinct is kept up even with the checkbox off, so ticking it after the
        // extinction does not stop the run either.
        DiedOut = StopWhenExtinct && extinct && !WereExtinct;
        WereExtinct = extinct;
        if (DiedOut && !seen) {
            // The last CBOWLs die in the paint, after it was drawn as if a step
            // followed: what every step repaints is drawn again as that paint
            // drew it, ageing no one.
            for (const Rect& r : World().EveryStepRepaints()) {
                Screen.RequestRepaint(r.Left, r.Top, r.Right, r.Bottom);
            }
            Screen.Paint();
        }
        if (stop || DiedOut) {
            break;
        }
    }
    return done;
}

bool PageRun::StopReached() const
{
    // DiedOut keeps the answer of the last step run: changing the checkbox afterwards does not
    // alter it, while the next step or seeding does.
    return Session.StopReached() || DiedOut;
}

std::string_view PageRun::StopWhenParameter()
{
    return ReplayOptions::ParameterName(StopWhenOption());
}

std::string_view PageRun::StopWhenWord()
{
    return OptionTable::ChoiceWord(StopWhenOption(), STOP_ALL_EXTINCT);
}

void PageRun::Sample()
{
    // A row's index in Samples is its step, which Csv relies on. The limit is inclusive, so a
    // limit of 10 keeps 11 rows, steps 0 to 10; HistoryKept makes the same comparison.
    if (StepsDone() <= HistoryLimit) {
        Samples.push_back({static_cast<std::uint16_t>(World().CountLivingPBowls()),
                           static_cast<std::uint16_t>(World().CountLivingCBowls())});
    }
}

void PageRun::NewBowl()
{
    Session.NewBowl();
    Seeded();
}

void PageRun::SetFrame(std::int32_t frameSize)
{
    Session.SetFrame(MenuCode(ReplayOption(&GivenOptions::FrameSize), frameSize, "setFrame"));
    Seeded();
}

void PageRun::SetGraphScale(std::int32_t scale)
{
    // A new scale does not seed the bowl again, so Seeded is not called and the history goes on.
    Session.SetGraphScale(
        MenuCode(ReplayOption(&GivenOptions::GraphScale), scale, "setGraphScale"));
    // Shown at once; a replay's paint of it ages no one.
    Screen.Paint();
}

std::int32_t PageRun::FieldLowest(const std::string& setting)
{
    return SettingsForm::Lowest(FieldSpec(setting));
}

std::int32_t PageRun::FieldHighest(const std::string& setting)
{
    return SettingsForm::Highest(FieldSpec(setting));
}

std::int32_t PageRun::FieldValue(const std::string& setting) const
{
    return SettingsForm::Shown(FieldSpec(setting), World());
}

std::optional<PageRun::FieldProblem> PageRun::ApplyFields(const std::vector<std::string>& settings,
                                                          const std::vector<std::string>& texts)
{
    SettingsForm form(World());
    // Names and texts are paired by position, and what one list has beyond the other is ignored.
    for (std::size_t i = 0; i < settings.size() && i < texts.size(); ++i) {
        form.SetText(settings[i], texts[i]);
    }
    // Returning before ApplySettings leaves the run and its history as they were.
    if (auto problem = form.Check()) {
        return problem;
    }
    Session.ApplySettings(form.Values());
    Seeded();
    return std::nullopt;
}

std::optional<PageRun::PageCreature> PageRun::CreatureAt(std::int32_t x, std::int32_t y) const
{
    // The qualification is needed: inside the class, the plain name would find this method and not
    // the free function.
    const std::optional<CreatureRef> found = pelloria::CreatureAt(World(), x, y);
    if (!found) {
        return std::nullopt;
    }
    return Creature(found->Kind == CreatureKind::CBowl, found->Slot);
}

std::optional<PageRun::PageCreature> PageRun::Creature(bool isCBowl, std::int32_t slot) const
{
    const CreatureRef creature{isCBowl ? CreatureKind::CBowl : CreatureKind::PBowl, slot};
    // Must come before the slot is used as an index below.
    if (creature.LivingIn(World()) == nullptr) {
        return std::nullopt;
    }
    PageCreature shown{isCBowl, {{CreatureFieldTable::Slot, slot}}};
    // The bowl's own type picks the field list, so one lambda serves both kinds. The const and the
    // reference are stripped because FieldsOf is asked for the plain type, and each value is read
    // through the field's member pointer.
    const auto add = [&shown](const auto& bowl) {
        using Bowl = std::remove_cvref_t<decltype(bowl)>;
        for (const auto& field : CreatureFieldTable::FieldsOf<Bowl>()) {
            shown.Fields.emplace_back(field.Name, bowl.*field.Member);
        }
    };
    const auto index = static_cast<std::size_t>(slot);
    if (isCBowl) {
        add(World().CBowls[index]);
        // The state is computed by a call and not read from a member, so it is added by hand,
        // after the listed fields.
        shown.Fields.emplace_back(STATE_FIELD, World().CBowls[index].ShownState());
    } else {
        add(World().PBowls[index]);
    }
    return shown;
}

std::string PageRun::Csv(std::int64_t from, std::int64_t count) const
{
    // The end is cut to the rows kept: with 10 rows, from 8 and count 5 give min(10, 13) = 10, so
    // rows 8 and 9. A negative count is taken as 0. The page's calls pass at most 2^53 for each,
    // so the sum fits in 64 bits.
    const std::int64_t to = std::min(HistoryRows(), from + std::max<std::int64_t>(count, 0));
    std::ostringstream text;
    {
        // The block ends the writer and the output before the text is taken from the stream.
        OutputFile output("--csv", "-", &text);
        CsvHistoryWriter writer(output);
        for (std::int64_t step = std::max<std::int64_t>(from, 0); step < to; ++step) {
            const auto& counts = Samples[static_cast<std::size_t>(step)];
            writer.OnSample(step, counts[0], counts[1]);
        }
        output.Commit();
    }
    // For a from past the last row the text is the header alone, and cutting it leaves the empty
    // string, which tells a caller reading in pieces that nothing is left.
    std::string rows = text.str();
    // The writer begins with the header, which only the first rows carry.
    return from > 0 ? rows.substr(rows.find('\n') + 1) : rows;
}

void PageRun::SetSpeed(std::int32_t speed)
{
    Pace = MenuCode(SpeedOption, speed, "setSpeed");
}

ReplayOptions PageRun::Replay() const
{
    const RunConfig run = Session.Run();
    // Link and Command both start from this, so they describe the same run. Frame and graph scale
    // are filled in only where the session has one, and as words, since that is how an option is
    // written.
    ReplayOptions replay{
        .ClockStart = run.ClockStart, .StopAt = run.Steps, .Fast = Pace == SPEED_FAST};
    for (const SettingValue& set : run.Settings) {
        replay.Settings.emplace_back(set.Setting->Name, set.Value);
    }
    if (run.FrameSize) {
        replay.Frame = OptionTable::FrameWord(*run.FrameSize);
    }
    replay.Seeding = run.Seeding;
    if (const std::optional<std::int32_t> scale = Session.GraphScale()) {
        replay.GraphScale =
            OptionTable::ChoiceWord(ReplayOption(&GivenOptions::GraphScale), *scale);
    }
    return replay;
}

std::string PageRun::HistoryFileName() const
{
    return "pelloria-" + std::to_string(ClockStart()) + ".csv";
}

std::string PageRun::Command() const
{
    ReplayOptions::Arguments arguments = Replay().RunArguments(PROGRAM_SIM);
    // The steps come from the run and not from Samples, so the command also covers a run that has
    // gone past the history limit.
    arguments.emplace_back(&OptionTable::Of(&GivenOptions::Steps, PROGRAM_SIM),
                           std::to_string(StepsDone()));
    arguments.emplace_back(&OptionTable::Of(&GivenOptions::CsvPath, PROGRAM_SIM),
                           HistoryFileName());
    return ReplayOptions::CommandLine(PELLORIA_SIM_PROGRAM, arguments);
}

std::string PageRun::Link() const
{
    std::string query = Replay().PageQuery();
    // The "&" is put in without a look at the query, which counts on PageQuery giving at least one
    // parameter. Read accepts this same name and word when the link is opened.
    if (StopWhenExtinct) {
        query += Joined({"&", StopWhenParameter(), "=", StopWhenWord()});
    }
    return query;
}

std::string PageRun::FrameChoices()
{
    return ChoicesQuery(ReplayOption(&GivenOptions::FrameSize));
}

std::string PageRun::GraphScaleChoices()
{
    return ChoicesQuery(ReplayOption(&GivenOptions::GraphScale));
}

std::string PageRun::SpeedChoices()
{
    return ChoicesQuery(SpeedOption);
}

std::string_view PageRun::LanguageWord(WindowLanguage language)
{
    return OptionTable::ChoiceWord(ReplayOption(&GivenOptions::Language), language);
}

std::string_view PageRun::LanguageParameter()
{
    return ReplayOptions::ParameterName(ReplayOption(&GivenOptions::Language));
}

// The reference is to Canvas, which the next call overwrites and may move if the picture has
// grown, so the bytes must be used before then.
const std::vector<std::uint8_t>& PageRun::Rgba()
{
    const RasterImage& picture = Screen.Picture()->Pixels();
    const std::size_t pixels =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    Canvas.resize(pixels * 4);
    const std::uint8_t* from = picture.Data();
    std::uint8_t* to = Canvas.data();
    // Three bytes in become four out, over the whole picture in one run, which relies on its rows
    // lying back to back: a 2 by 2 picture turns 12 bytes into 16. The fourth byte is alpha, and
    // 255 makes each pixel opaque.
    for (std::size_t i = 0; i < pixels; ++i, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 255;
    }
    return Canvas;
}

} // namespace pelloria
