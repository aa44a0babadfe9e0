// SPDX-License-Identifier: MIT
#pragma once

#include "PaintProbe.h"
#include "shell/CQUVAView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace pelloria::test {

// A shown view, large enough for the LARGE arena, after its initial update and
// its first paints. Its world reads a fixed virtual clock, so that every run of a
// test sees the same world.
class ViewFixture : public ::testing::Test {
protected:
    // Long enough that no tick comes while a test looks at a running view.
    static constexpr int NoTickInterval = 1'000'000;
    static constexpr std::int64_t ClockStart = 1700000041;

    void SetUp() override
    {
        View = std::make_unique<CQUVAView>();
        View->resize(1000, 720);
        View->UseVirtualClock(ClockStart);
        View->OnInitialUpdate();
        Probe = std::make_unique<PaintProbe>(*View);
        View->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(View.get()));
        Probe->WaitForPaint();
        Probe->Clear();
    }

    void TearDown() override
    {
        Probe.reset();
        View.reset();
    }

    CBowlWorld& World() { return View->World(); }

    // Running, with the step interval setting left at a value the dialog accepts.
    void StartWithoutTicks()
    {
        const std::int32_t interval = World().StepInterval;
        World().StepInterval = NoTickInterval;
        View->OnMoveStart();
        World().StepInterval = interval;
    }

    std::unique_ptr<CQUVAView> View;
    std::unique_ptr<PaintProbe> Probe;
};

} // namespace pelloria::test
