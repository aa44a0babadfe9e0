// SPDX-License-Identifier: MIT
#pragma once

#include "ModalScript.h"
#include "QtPrinters.h"
#include "shell/CMainFrame.h"
#include "shell/CQUVAApp.h"
#include "shell/CQUVAView.h"
#include "shell/CommandIds.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace pelloria::test {

// An application started in a temporary folder that also holds its profile.
class AppFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t ClockStart = 1700000041;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           Dir.filePath(QStringLiteral("config")));
    }

    void TearDown() override { Stop(); }

    void Start(const CommandLineInfo& info = {})
    {
        App = std::make_unique<CQUVAApp>();
        ASSERT_TRUE(App->InitInstance(info));
        Frame = App->MainFrame();
        if (!info.Replay.IsReplay() && !info.Replay.Start) {
            // Seeded again from a fixed clock, so that no test depends on the
            // second it runs in; later seedings read the same clock.
            View().UseVirtualClock(ClockStart);
            View().OnInitialUpdate();
        }
        Frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame));
    }

    // The end of the program: the profile is written.
    void Stop()
    {
        if (App) {
            App->ExitInstance();
        }
        App.reset();
        Frame = nullptr;
    }

    QString WriteFile(const QString& name, const QByteArray& contents)
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QSettings Profile() const { return QSettings(CQUVAApp::ORGANIZATION, CQUVAApp::APPLICATION); }

    CQUVAView& View() { return App->View(); }
    CBowlWorld& World() { return View().World(); }

    // The caption as the window system shows it.
    QString Caption() const { return Frame->windowHandle()->title(); }

    // A key on the frame. The offscreen platform gives no window back its focus
    // when a dialog closes, as a desktop does, so the frame takes it here.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        Frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame));
        QTest::keyClick(Frame, key, modifiers);
    }

    // Running and stepping, at the quickest interval the settings allow.
    void RunUntilStepped()
    {
        World().StepInterval = 10;
        Frame->OnCommand(ID_MOVE_START);
        ASSERT_TRUE(QTest::qWaitFor([this] { return World().StepCount > 2; }, 5000));
    }

    // The world as the initial update leaves it: defaults, seeded, still.
    void ExpectFreshWorld()
    {
        EXPECT_FALSE(View().IsRunning());
        EXPECT_EQ(World().StepCount, 0);
        EXPECT_EQ(World().StepInterval, 100);
        EXPECT_EQ(World().FrameSize, FRAME_MID);
        EXPECT_EQ(World().GraphScale, GRAPH_SCALE_300);
        EXPECT_EQ(World().CountLivingPBowls(), 20);
        EXPECT_EQ(World().CountLivingCBowls(), 5);
    }

    QTemporaryDir Dir;
    std::unique_ptr<CQUVAApp> App;
    CMainFrame* Frame = nullptr;
};

} // namespace pelloria::test
