// SPDX-License-Identifier: MIT
// The page's entry into the run: plain C functions over one PageRun. Strings come
// in as UTF-8 with their length in bytes, so that a NUL in one cannot cut it short,
// and go out through a buffer that stays valid until the next call that returns a
// string. Numbers come in as JavaScript's doubles and are taken only whole and in
// range; a call refused leaves its line for pelloria_refusal and does nothing.
#include "base/CliError.h"
#include "display/CreaturePictures.h"
#include "model/CCBowl.h"
#include "options/OptionValues.h"
#include "web/PageArguments.h"
#include "web/PageRun.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using pelloria::PageArguments;
using pelloria::PageRun;
using pelloria::WholeValue;

namespace {

PageRun& Page()
{
    static PageRun page;
    return page;
}

std::string Returned;
// The line of the last call refused, until pelloria_refusal hands it over.
std::string Refusal;
std::vector<std::string> FieldNames;
std::vector<std::string> FieldTexts;
// What the last call that looked up a creature or pressed OK found.
std::optional<PageRun::PageCreature> Shown;
std::optional<PageRun::FieldProblem> Problem;

const char* Give(std::string text)
{
    Returned = std::move(text);
    return Returned.c_str();
}

// The number of named values of the creature found, read one by one; 0 for none.
int GiveCreature(std::optional<PageRun::PageCreature> creature)
{
    Shown = std::move(creature);
    return Shown ? static_cast<int>(Shown->Fields.size()) : 0;
}

const std::pair<std::string_view, std::int32_t>& ShownField(int index)
{
    return Shown.value().Fields.at(static_cast<std::size_t>(index));
}

} // namespace

extern "C" {

// The line of the last call refused since the last look, or the empty string.
EMSCRIPTEN_KEEPALIVE const char* pelloria_refusal()
{
    return Give(std::exchange(Refusal, {}));
}

// One query parameter; the empty string when it is accepted, else the message.
EMSCRIPTEN_KEEPALIVE const char* pelloria_read(const char* name, double nameBytes,
                                               const char* value, double valueBytes)
{
    try {
        Page().Read(PageArguments::Text(name, nameBytes, "read"),
                    PageArguments::Text(value, valueBytes, "read"));
        return Give({});
    } catch (const pelloria::CliError& error) {
        return Give(error.what());
    }
}

EMSCRIPTEN_KEEPALIVE void pelloria_begin()
{
    Page().Begin();
}

EMSCRIPTEN_KEEPALIVE double pelloria_run_steps(double count)
{
    return PageArguments::Refusing(
        Refusal,
        [&] {
            return static_cast<double>(Page().RunSteps(
                WholeValue::Number(count, 0, pelloria::OptionValues::MAX_STEPS, "runSteps")));
        },
        0.0);
}

EMSCRIPTEN_KEEPALIVE int pelloria_stop_reached()
{
    return Page().StopReached() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pelloria_set_stop_when_extinct(int stop)
{
    Page().SetStopWhenExtinct(stop != 0);
}

EMSCRIPTEN_KEEPALIVE int pelloria_stops_when_extinct()
{
    return Page().StopsWhenExtinct() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pelloria_starts_at_once()
{
    return Page().StartsAtOnce() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pelloria_new_bowl()
{
    Page().NewBowl();
}

// A code of pelloria_frames.
EMSCRIPTEN_KEEPALIVE void pelloria_set_frame(double frameSize)
{
    PageArguments::Refusing(Refusal,
                            [&] { Page().SetFrame(PageArguments::Int32(frameSize, "setFrame")); });
}

// A code of pelloria_graph_scales.
EMSCRIPTEN_KEEPALIVE void pelloria_set_graph_scale(double scale)
{
    PageArguments::Refusing(
        Refusal, [&] { Page().SetGraphScale(PageArguments::Int32(scale, "setGraphScale")); });
}

// The menus' words and the world's codes for them, as "word=code&...".
EMSCRIPTEN_KEEPALIVE const char* pelloria_frames()
{
    return Give(PageRun::FrameChoices());
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_graph_scales()
{
    return Give(PageRun::GraphScaleChoices());
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_speeds()
{
    return Give(PageRun::SpeedChoices());
}

// The code of the speed that runs as fast as the browser's frames allow.
EMSCRIPTEN_KEEPALIVE int pelloria_speed_fast()
{
    return PageRun::SPEED_FAST;
}

EMSCRIPTEN_KEEPALIVE int pelloria_speed()
{
    return Page().Speed();
}

// A code of pelloria_speeds.
EMSCRIPTEN_KEEPALIVE void pelloria_set_speed(double speed)
{
    PageArguments::Refusing(Refusal,
                            [&] { Page().SetSpeed(PageArguments::Int32(speed, "setSpeed")); });
}

// The window's own language and its translation's, by the words --lang takes.
EMSCRIPTEN_KEEPALIVE const char* pelloria_language_japanese()
{
    return Give(std::string(PageRun::LanguageWord(pelloria::LANGUAGE_JAPANESE)));
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_language_english()
{
    return Give(std::string(PageRun::LanguageWord(pelloria::LANGUAGE_ENGLISH)));
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_language_parameter()
{
    return Give(std::string(PageRun::LanguageParameter()));
}

EMSCRIPTEN_KEEPALIVE double pelloria_step()
{
    return static_cast<double>(Page().StepsDone());
}

// As text: a clock start above 2^53 has no double of its own.
EMSCRIPTEN_KEEPALIVE const char* pelloria_clock_start()
{
    return Give(std::to_string(Page().ClockStart()));
}

EMSCRIPTEN_KEEPALIVE int pelloria_step_interval()
{
    return Page().World().StepInterval;
}

EMSCRIPTEN_KEEPALIVE int pelloria_frame()
{
    return Page().World().FrameSize;
}

EMSCRIPTEN_KEEPALIVE int pelloria_graph_scale()
{
    return Page().World().GraphScale;
}

EMSCRIPTEN_KEEPALIVE int pelloria_pbowls()
{
    return Page().World().CountLivingPBowls();
}

EMSCRIPTEN_KEEPALIVE int pelloria_cbowls()
{
    return Page().World().CountLivingCBowls();
}

EMSCRIPTEN_KEEPALIVE int pelloria_width()
{
    return Page().Width();
}

EMSCRIPTEN_KEEPALIVE int pelloria_height()
{
    return Page().Height();
}

// The picture as RGBA bytes, width × height × 4.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pelloria_rgba()
{
    return Page().Rgba().data();
}

EMSCRIPTEN_KEEPALIVE int pelloria_field_lowest(const char* setting, double bytes)
{
    return PageArguments::Refusing(
        Refusal,
        [&] { return PageRun::FieldLowest(PageArguments::Text(setting, bytes, "fieldLowest")); },
        0);
}

EMSCRIPTEN_KEEPALIVE int pelloria_field_highest(const char* setting, double bytes)
{
    return PageArguments::Refusing(
        Refusal,
        [&] { return PageRun::FieldHighest(PageArguments::Text(setting, bytes, "fieldHighest")); },
        0);
}

EMSCRIPTEN_KEEPALIVE int pelloria_field_value(const char* setting, double bytes)
{
    return PageArguments::Refusing(
        Refusal,
        [&] { return Page().FieldValue(PageArguments::Text(setting, bytes, "fieldValue")); }, 0);
}

// The text of one settings field, kept for the next pelloria_apply_fields; a NUL
// in it stays, and the field's check refuses it.
EMSCRIPTEN_KEEPALIVE void pelloria_field_text(const char* setting, double settingBytes,
                                              const char* text, double textBytes)
{
    PageArguments::Refusing(Refusal, [&] {
        std::string name = PageArguments::Text(setting, settingBytes, "applyFields");
        std::string shown = PageArguments::Text(text, textBytes, "applyFields");
        FieldNames.push_back(std::move(name));
        FieldTexts.push_back(std::move(shown));
    });
}

// The settings dialog's OK over the texts given: 0 when all passed and the run
// began again, else the kind of problem of the first field that failed, whose name
// and range the pelloria_problem_ functions give.
EMSCRIPTEN_KEEPALIVE int pelloria_apply_fields()
{
    Problem = Page().ApplyFields(FieldNames, FieldTexts);
    FieldNames.clear();
    FieldTexts.clear();
    return Problem ? Problem->Problem : 0;
}

EMSCRIPTEN_KEEPALIVE int pelloria_problem_not_integer()
{
    return PageRun::FieldProblem::NotInteger;
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_problem_setting()
{
    return Give(Problem.value().Setting);
}

EMSCRIPTEN_KEEPALIVE int pelloria_problem_lowest()
{
    return Problem.value().Lowest;
}

EMSCRIPTEN_KEEPALIVE int pelloria_problem_highest()
{
    return Problem.value().Highest;
}

// The creature at a point of the picture, or of a kind and slot while it lives:
// the number of its named values, 0 for none.
EMSCRIPTEN_KEEPALIVE int pelloria_creature_at(double x, double y)
{
    return PageArguments::Refusing(
        Refusal,
        [&] {
            return GiveCreature(Page().CreatureAt(PageArguments::Int32(x, "creatureAt x"),
                                                  PageArguments::Int32(y, "creatureAt y")));
        },
        0);
}

EMSCRIPTEN_KEEPALIVE int pelloria_creature(double isCBowl, double slot)
{
    return PageArguments::Refusing(
        Refusal,
        [&] {
            const bool cbowl = WholeValue::Number(isCBowl, 0, 1, "creature isCBowl") != 0;
            return GiveCreature(
                Page().Creature(cbowl, PageArguments::Int32(slot, "creature slot")));
        },
        0);
}

EMSCRIPTEN_KEEPALIVE int pelloria_creature_is_cbowl()
{
    return Shown.value().IsCBowl ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_creature_field_name(int index)
{
    return Give(std::string(ShownField(index).first));
}

EMSCRIPTEN_KEEPALIVE int pelloria_creature_field_value(int index)
{
    return ShownField(index).second;
}

// The state a CBOWL of LIFE 100 or more shows.
EMSCRIPTEN_KEEPALIVE int pelloria_state_strong()
{
    return pelloria::CCBowl::STATE_STRONG;
}

EMSCRIPTEN_KEEPALIVE int pelloria_picture_side()
{
    return pelloria::CREATURE_PICTURE_SIDE;
}

EMSCRIPTEN_KEEPALIVE int pelloria_history_kept()
{
    return Page().HistoryKept() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double pelloria_history_limit()
{
    return static_cast<double>(PageRun::HISTORY_LIMIT);
}

EMSCRIPTEN_KEEPALIVE double pelloria_history_rows()
{
    return static_cast<double>(Page().HistoryRows());
}

// Up to `count` rows of the history from row `from`, the header before row 0: the
// page builds its download from pieces, never holding the whole text here.
EMSCRIPTEN_KEEPALIVE const char* pelloria_csv(double from, double count)
{
    constexpr std::int64_t Exact = std::int64_t{1} << 53;
    return PageArguments::Refusing(
        Refusal,
        [&] {
            return Give(Page().Csv(WholeValue::Number(from, 0, Exact, "csv from"),
                                   WholeValue::Number(count, 0, Exact, "csv count")));
        },
        Give({}));
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_history_file_name()
{
    return Give(Page().HistoryFileName());
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_link()
{
    return Give(Page().Link());
}

EMSCRIPTEN_KEEPALIVE const char* pelloria_command()
{
    return Give(Page().Command());
}

} // extern "C"
