// SPDX-License-Identifier: MIT
// The page's entry into the run: plain C functions over one PageRun. Strings come
// in as UTF-8 and go out through a buffer that stays valid until the next call that
// returns a string.
#include "CliError.h"
#include "PageRun.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

using pelloria::PageRun;

namespace {

PageRun& Page()
{
    static PageRun page;
    return page;
}

std::string Returned;
std::vector<std::string> FieldNames;
std::vector<std::string> FieldTexts;
std::array<std::int32_t, 11> ShownFields{};

const char* Give(std::string text)
{
    Returned = std::move(text);
    return Returned.c_str();
}

// The fields of a creature for the tooltip, or null when there is none.
const std::int32_t* GiveCreature(const std::optional<PageRun::PageCreature>& creature)
{
    if (!creature) {
        return nullptr;
    }
    ShownFields = {creature->IsCBowl ? 1 : 0,
                   creature->Slot,
                   creature->X,
                   creature->Y,
                   creature->VX,
                   creature->VY};
    for (std::size_t i = 0; i < creature->Own.size(); ++i) {
        ShownFields[6 + i] = creature->Own[i];
    }
    return ShownFields.data();
}

} // namespace

extern "C" {

// One query parameter; the empty string when it is accepted, else the message.
EMSCRIPTEN_KEEPALIVE const char* pelloria_read(const char* name, const char* value)
{
    try {
        Page().Read(name, value);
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
    return static_cast<double>(Page().RunSteps(static_cast<std::int64_t>(count)));
}

EMSCRIPTEN_KEEPALIVE int pelloria_stop_reached()
{
    return Page().StopReached() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pelloria_starts_at_once()
{
    return Page().StartsAtOnce() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pelloria_new_bowl()
{
    Page().NewBowl();
}

// FRAME_SMALL, FRAME_MID or FRAME_LARGE.
EMSCRIPTEN_KEEPALIVE void pelloria_set_frame(int frameSize)
{
    Page().SetFrame(frameSize);
}

// GRAPH_SCALE_600, _300 or _100.
EMSCRIPTEN_KEEPALIVE void pelloria_set_graph_scale(int scale)
{
    Page().SetGraphScale(scale);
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

EMSCRIPTEN_KEEPALIVE int pelloria_field_lowest(const char* setting)
{
    return PageRun::FieldLowest(setting);
}

EMSCRIPTEN_KEEPALIVE int pelloria_field_highest(const char* setting)
{
    return PageRun::FieldHighest(setting);
}

EMSCRIPTEN_KEEPALIVE int pelloria_field_value(const char* setting)
{
    return Page().FieldValue(setting);
}

// The text of one settings field, kept for the next pelloria_apply_fields.
EMSCRIPTEN_KEEPALIVE void pelloria_field_text(const char* setting, const char* text)
{
    FieldNames.emplace_back(setting);
    FieldTexts.emplace_back(text);
}

// The settings dialog's OK over the texts given: the empty string when all passed
// and the run began again, else "SETTING KIND LOWEST HIGHEST" for the first field
// that failed.
EMSCRIPTEN_KEEPALIVE const char* pelloria_apply_fields()
{
    const auto problem = Page().ApplyFields(FieldNames, FieldTexts);
    FieldNames.clear();
    FieldTexts.clear();
    if (!problem) {
        return Give({});
    }
    return Give(problem->Setting + " " + std::to_string(problem->Problem) + " " +
                std::to_string(problem->Lowest) + " " + std::to_string(problem->Highest));
}

// A creature's fields: kind (1 for a CBOWL), slot, x, y, vx, vy, then a PBOWL's
// breeding speed and counter or a CBOWL's LIFE, initial LIFE, LIFE gain, breeding
// LIFE and state; null when there is none.
EMSCRIPTEN_KEEPALIVE const std::int32_t* pelloria_creature_at(int x, int y)
{
    return GiveCreature(Page().CreatureAt(x, y));
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* pelloria_creature(int isCBowl, int slot)
{
    return GiveCreature(Page().Creature(isCBowl != 0, slot));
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
    return Give(Page().Csv(static_cast<std::int64_t>(from), static_cast<std::int64_t>(count)));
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
