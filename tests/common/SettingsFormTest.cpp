// SPDX-License-Identifier: MIT
#include "run/SettingsForm.h"

#include "model/CBowlWorld.h"
#include "model/Clock.h"
#include "model/SettingTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace pelloria {
namespace {

using Problem = SettingsForm::FieldProblem;

// A form holding the defaults, with some texts changed, checked by OK.
TEST(SettingsForm, ReportsTheFirstFailingFieldInTheDialogsOrder)
{
    const struct {
        const char* Name;
        // Fields not named here keep the defaults. Where two texts are bad, the order they are set
        // in must not matter: "x" goes into step-interval first, yet the count of 200 is what
        // Check reports.
        std::vector<std::pair<const char*, const char*>> Texts;
        // Empty where Check should pass. NotInteger carries 0 and 0 for its bounds, OutOfRange the
        // field's limits in the units typed. 4294967297 is 2^32 + 1: cut to 32 bits it would
        // become 1 and wrongly pass the range 0 to 5000.
        std::optional<Problem> Expected;
    } cases[] = {
        {"defaults", {}, std::nullopt},
        {"not a number",
         {{"cbowl-gain", " 12abc"}},
         Problem{"cbowl-gain", Problem::NotInteger, 0, 0}},
        {"empty", {{"pbowl-limit", ""}}, Problem{"pbowl-limit", Problem::NotInteger, 0, 0}},
        {"too low", {{"pbowl-speed", "0"}}, Problem{"pbowl-speed", Problem::OutOfRange, 1, 20}},
        {"too high", {{"pbowl-limit", "513"}}, Problem{"pbowl-limit", Problem::OutOfRange, 0, 512}},
        {"bounds pass", {{"pbowl-limit", "512"}, {"cbowl-gain", "0"}}, std::nullopt},
        // The interval is edited in tens of milliseconds.
        {"interval in its units",
         {{"step-interval", "21"}},
         Problem{"step-interval", Problem::OutOfRange, 1, 20}},
        {"beyond 32 bits",
         {{"cbowl-breed-life", "4294967297"}},
         Problem{"cbowl-breed-life", Problem::OutOfRange, 0, 5000}},
        // The dialog checks the CBOWL count first and the interval last, unlike
        // the table, which has the interval first.
        {"dialog order",
         {{"step-interval", "x"}, {"cbowl-initial-count", "200"}},
         Problem{"cbowl-initial-count", Problem::OutOfRange, 0, 127}},
        {"speeds: CBOWL before PBOWL",
         {{"pbowl-speed", "0"}, {"cbowl-speed", "21"}},
         Problem{"cbowl-speed", Problem::OutOfRange, 1, 20}},
        {"count before life",
         {{"cbowl-initial-life", "x"}, {"pbowl-initial-count", "x"}},
         Problem{"pbowl-initial-count", Problem::NotInteger, 0, 0}},
    };
    const ManualClock clock;
    CBowlWorld world(clock);
    world.InitDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case, so that a bad text from one cannot fail the next.
        SettingsForm form(world);
        for (const auto& [name, text] : c.Texts) {
            // A misspelt name in the table stops the test here instead of leaving the default in
            // place unnoticed.
            ASSERT_TRUE(form.SetText(name, text));
        }
        const std::optional<Problem> problem = form.Check();
        // Must be an ASSERT: the comparisons below dereference c.Expected, which is empty when no
        // problem was expected.
        ASSERT_EQ(problem.has_value(), c.Expected.has_value());
        if (problem) {
            EXPECT_EQ(problem->Setting, c.Expected->Setting);
            EXPECT_EQ(problem->Problem, c.Expected->Problem);
            EXPECT_EQ(problem->Lowest, c.Expected->Lowest);
            EXPECT_EQ(problem->Highest, c.Expected->Highest);
            // Values refuses to hand out anything while a field fails its check.
            EXPECT_THROW(form.Values(), std::logic_error);
        }
    }
}

TEST(SettingsForm, GivesTheValuesInTheWorldsUnits)
{
    const ManualClock clock;
    CBowlWorld world(clock);
    world.InitDefaults();
    // 150 milliseconds is shown as 15, the field being in tens; typed text goes the other way, so
    // " 2 " comes back as 20.
    world.StepInterval = 150;
    SettingsForm form(world);
    EXPECT_EQ(SettingsForm::Shown(*SettingTable::Find("step-interval"), world), 15);
    // Spaces around a number and leading zeros are accepted.
    ASSERT_TRUE(form.SetText("step-interval", " 2 "));
    ASSERT_TRUE(form.SetText("pbowl-limit", "007"));
    // An unknown name is refused by the return value alone, and the form still passes Check
    // afterwards.
    EXPECT_FALSE(form.SetText("no-such-setting", "1"));
    ASSERT_FALSE(form.Check());

    std::vector<std::pair<std::string_view, std::int32_t>> values;
    for (const SettingValue& value : form.Values()) {
        values.emplace_back(value.Setting->Name, value.Value);
    }
    // The order counts in this comparison, and it is not the order of Check: the interval comes
    // first and PBOWL's speed before CBOWL's. Just step-interval and pbowl-limit were typed; the
    // rest are the world's defaults.
    const std::vector<std::pair<std::string_view, std::int32_t>> expected{
        {"step-interval", 20},       {"pbowl-speed", 2},         {"cbowl-speed", 4},
        {"pbowl-initial-count", 20}, {"cbowl-initial-count", 5}, {"cbowl-initial-life", 99},
        {"cbowl-gain", 20},          {"cbowl-breed-life", 850},  {"pbowl-breed-speed", 25},
        {"pbowl-limit", 7},
    };
    EXPECT_EQ(values, expected);
}

} // namespace
} // namespace pelloria
