// SPDX-License-Identifier: MIT
#include "AppFixture.h"

#include "shell/Accelerators.h"
#include "shell/CAboutDlg.h"
#include "shell/DialogUnits.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>

#include <vector>

namespace pelloria::test {
namespace {

using AppStartTest = AppFixture;

// Starts the application and checks what a user meets first: the untitled window, the menu bar,
// the accelerators and the about box. Commands enter by three routes, a triggered menu item, a key
// press or a direct call of OnCommand, and their effect is read from the world, the view and the
// frame. Where the route matters, a spy on CommandReceived records each command's number and a
// flag. Dialogs are answered by a ModalScript, which gets its replies before Run performs the
// action that opens them.
TEST_F(AppStartTest, OpensUntitledOnAStillSeededWorld)
{
    Start();
    EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria"));
    EXPECT_EQ(Frame->frameGeometry().size(), QSize(650, 540));
    EXPECT_EQ(Frame->centralWidget(), &View());
    EXPECT_TRUE(Frame->findChildren<QToolBar*>().isEmpty());
    EXPECT_EQ(Frame->findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(App->Document().GetPathName(), QString());
    // Gives timers and posted events that are already due the chance to run, so a world that steps
    // by itself would no longer be fresh in the next check.
    QCoreApplication::processEvents();
    ExpectFreshWorld();
    EXPECT_FALSE(View().IsTimerArmed()) << "nothing may step the world until it is started";
}

TEST_F(AppStartTest, QtTextsAreJapanese)
{
    Start();
    // Looks a text up in one of Qt's own contexts. Without a Japanese translation of Qt installed,
    // translate would return the source text "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
}

// One line per entry: depth, text, command; a separator has the text "-".
struct MenuEntry {
    // 0 for a title in the menu bar, and one more for each menu it is nested in.
    int Depth;
    QString Text;
    // The number kept in the action's data; 0 for separators and for entries that open a submenu.
    int Command;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuEntry. A failed comparison then shows entries as depth, text and command.
void PrintTo(const MenuEntry& entry, std::ostream* os)
{
    *os << entry.Depth << ' ' << entry.Text.toStdString() << ' ' << entry.Command;
}

// Flattens the menu tree depth first, each entry ahead of its children, so one vector comparison
// checks order and nesting together. For example グラフ表示 is added at depth 1 and its three scales
// follow at depth 2. Entries are appended to `out`, which is not cleared.
void Walk(const QList<QAction*>& actions, int depth, std::vector<MenuEntry>& out)
{
    for (QAction* action : actions) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
        EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
        if (action->isSeparator()) {
            out.push_back({depth, QStringLiteral("-"), 0});
        } else if (action->menu() != nullptr) {
            out.push_back({depth, action->text(), 0});
            // Qt hides a separator at the start or end of a menu while collapsing is on. The one
            // that opens ﾌｧｲﾙ would then not be seen.
            EXPECT_FALSE(action->menu()->separatorsCollapsible());
            Walk(action->menu()->actions(), depth + 1, out);
        } else {
            out.push_back({depth, action->text(), action->data().toInt()});
        }
    }
}

TEST_F(AppStartTest, MenuBarIsMenu128)
{
    Start();
    std::vector<MenuEntry> menu;
    Walk(Frame->menuBar()->actions(), 0, menu);
    const std::vector<MenuEntry> expected{
        {0, QStringLiteral("ﾌｧｲﾙ(&F)"), 0},
        {1, QStringLiteral("-"), 0},
        {1, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"), 57665},
        {0, QStringLiteral("動作(&M)"), 0},
        {1, QStringLiteral("NEW BOWL(&N)"), 32773},
        {1, QStringLiteral("-"), 0},
        {1, QStringLiteral("START MOVE(&M)"), 32771},
        {1, QStringLiteral("できるだけ速く(&F)"), 32783},
        {1, QStringLiteral("STOP BOWL(&S)"), 32772},
        {0, QStringLiteral("設定(&S)"), 0},
        {1, QStringLiteral("設定(&S)"), 32774},
        {1, QStringLiteral("グラフ表示(&G)"), 0},
        {2, QStringLiteral("表示数100(&O)"), 32776},
        {2, QStringLiteral("表示数300(&T)"), 32777},
        {2, QStringLiteral("表示数600(&S)"), 32778},
        {1, QStringLiteral("フレームサイズ(&F)"), 0},
        {2, QStringLiteral("SMALL(&S)"), 32780},
        {2, QStringLiteral("MID(&M)"), 32781},
        {2, QStringLiteral("LARGE(&L)"), 32782},
        {0, QStringLiteral("ﾍﾙﾌﾟ(&H)"), 0},
        {1, QStringLiteral("QUVA のﾊﾞｰｼﾞｮﾝ情報(&A)..."), 57664},
    };
    EXPECT_EQ(menu, expected);
}

// Searches all descendants of the bar, so entries of nested menus are found too. Separators and
// submenu titles are passed over because they carry no command; the result is null if no item
// matches.
QAction* FindItem(QMenuBar* bar, int command)
{
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (!action->isSeparator() && action->menu() == nullptr &&
            action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(AppStartTest, MenuItemsReachTheirCommands)
{
    Start();
    // Created after Start, so it counts only the commands sent below. Their order has to match the
    // `commands` list at the end.
    QSignalSpy received(Frame, &CMainFrame::CommandReceived);

    FindItem(Frame->menuBar(), ID_FRAME_LARGE)->trigger();
    EXPECT_EQ(World().FrameSize, FRAME_LARGE);
    FindItem(Frame->menuBar(), ID_GRAPH_100)->trigger();
    EXPECT_EQ(World().GraphScale, GRAPH_SCALE_100);
    FindItem(Frame->menuBar(), ID_MOVE_START)->trigger();
    EXPECT_TRUE(View().IsRunning());
    FindItem(Frame->menuBar(), ID_MOVE_FAST)->trigger();
    EXPECT_TRUE(View().IsFast());
    FindItem(Frame->menuBar(), ID_BOWL_STOP)->trigger();
    EXPECT_FALSE(View().IsRunning());

    ModalScript script;
    // The reply is queued before Run triggers the command, because the dialog has to be closed
    // while the command is still in progress.
    script.Then<CAboutDlg>([](CAboutDlg* dialog) { dialog->accept(); });
    script.Run([this] { FindItem(Frame->menuBar(), ID_APP_ABOUT)->trigger(); });
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());

    // Exit comes last because it closes the frame that the other commands need.
    FindItem(Frame->menuBar(), ID_APP_EXIT)->trigger();
    EXPECT_FALSE(Frame->isVisible());

    // The loop indexes `commands` by position, so a wrong count must end the test here.
    ASSERT_EQ(received.size(), 7);
    const std::vector<int> commands{ID_FRAME_LARGE, ID_GRAPH_100, ID_MOVE_START, ID_MOVE_FAST,
                                    ID_BOWL_STOP,   ID_APP_ABOUT, ID_APP_EXIT};
    for (int i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i][0].toInt(), commands[i]);
        // The second argument is true for each of these menu commands; the accelerator test also
        // meets commands that report false.
        EXPECT_TRUE(received[i][1].toBool());
    }
}

// Each key of the table reaches its command; the file keys open their dialogs,
// which are cancelled, and the editing and pane keys change nothing at all.
TEST_F(AppStartTest, EveryAcceleratorReachesItsCommand)
{
    Start();
    // 600 differs from the 300 of a new world, so a reset shows in the scale while a key without
    // effect leaves it at 600.
    World().GraphScale = GRAPH_SCALE_600;
    QSignalSpy received(Frame, &CMainFrame::CommandReceived);
    for (const Accelerator& accelerator : AcceleratorTable()) {
        const QKeyCombination combination = accelerator.Key[0];
        SCOPED_TRACE(accelerator.Key.toString().toStdString());
        received.clear();
        const std::int32_t pbowlX = World().PBowls[0].GetPosition().X;
        // The script's Finished is not checked here, since a key such as the one for ID_FILE_NEW
        // opens no dialog. `dialogSeen` tells the two cases apart.
        ModalScript script(5000);
        bool dialogSeen = false;
        script.Then<QDialog>([&dialogSeen](QDialog* dialog) {
            dialogSeen = true;
            dialog->reject();
        });
        script.Run([&] { Press(combination.key(), combination.keyboardModifiers()); });
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0][0].toInt(), accelerator.Command);
        const int command = accelerator.Command;
        const bool fileCommand = command == ID_FILE_NEW || command == ID_FILE_OPEN ||
                                 command == ID_FILE_SAVE || command == ID_FILE_PRINT;
        // Only the four file commands report true. The other keys still send their command to the
        // frame, but with false.
        EXPECT_EQ(received[0][1].toBool(), fileCommand);
        EXPECT_EQ(dialogSeen,
                  command == ID_FILE_OPEN || command == ID_FILE_SAVE || command == ID_FILE_PRINT);
        if (command == ID_FILE_NEW) {
            EXPECT_EQ(World().GraphScale, GRAPH_SCALE_300);
            // Puts the marker value back, so the next key in the table is judged from the same
            // state.
            World().GraphScale = GRAPH_SCALE_600;
        } else {
            EXPECT_EQ(World().GraphScale, GRAPH_SCALE_600);
            EXPECT_EQ(World().PBowls[0].GetPosition().X, pbowlX);
        }
        EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria"));
    }
}

TEST_F(AppStartTest, CtrlNWhileRunningStartsAgainWithoutAsking)
{
    Start();
    // Frame size, graph scale and steps are all moved away from a new world first, so that
    // ExpectFreshWorld can notice anything the command fails to reset.
    Frame->OnCommand(ID_FRAME_SMALL);
    Frame->OnCommand(ID_GRAPH_600);
    RunUntilStepped();
    ModalScript script(2000);
    bool asked = false;
    // Taking any QWidget lets a question of whatever dialog type set the flag. No dialog is
    // expected, so the script is not required to finish.
    script.Then<QWidget>([&asked](QWidget*) { asked = true; });
    script.Run([this] { Press(Qt::Key_N); });
    EXPECT_FALSE(asked);
    ExpectFreshWorld();
    EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria"));
}

TEST_F(AppStartTest, AboutBoxShowsIconVersionNoticeAndOk)
{
    Start();
    ModalScript script;
    script.Then<CAboutDlg>([this](CAboutDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("QUVAのﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(dialog->parentWidget(), Frame);
        const auto* version = dialog->findChild<QLabel*>(QStringLiteral("AboutVersion"));
        const auto* notice = dialog->findChild<QLabel*>(QStringLiteral("AboutNotice"));
        const auto* icon = dialog->findChild<QLabel*>(QStringLiteral("AboutIcon"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("AboutOk"));
        // A failed ASSERT returns from this lambda only. That keeps null pointers from being used
        // below, but it also skips the click that closes the dialog.
        ASSERT_TRUE(version && notice && icon && ok);
        EXPECT_EQ(version->text(), QStringLiteral("Pelloria Version 1.1"));
        EXPECT_FALSE(notice->text().isEmpty());
        EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));

        // 235 x 55 dialog units; every control inside, each text within its box.
        const DialogUnits units(dialog->font());
        // Dialog units scale with the font, so the expected pixels are worked out from the
        // dialog's own font and not written as fixed numbers.
        EXPECT_EQ(dialog->size(), QSize(units.X(235), units.Y(55)));
        const std::vector<const QWidget*> children{version, notice, icon, ok};
        for (const QWidget* child : children) {
            EXPECT_TRUE(dialog->rect().contains(child->geometry()));
        }
        EXPECT_EQ(ok->geometry(), units.Rect(178, 7, 50, 14));
        // In dialog units the version text ends at 40 + 119 = 159, left of the OK button at 178,
        // and the button ends at 178 + 50 = 228 of 235.
        EXPECT_EQ(version->geometry(), units.Rect(40, 16, 119, 8));
        // A text wider than its label would be cut off, which can happen when another font is
        // substituted.
        EXPECT_LE(version->fontMetrics().horizontalAdvance(version->text()), version->width());
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(notice->text()), notice->width());
        EXPECT_FALSE(version->geometry().intersects(notice->geometry()));
        // The click comes after every check because it closes the dialog.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    script.Run([this] { Frame->OnCommand(ID_APP_ABOUT); });
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
}

TEST_F(AppStartTest, AboutBoxClosesWithEscape)
{
    Start();
    ModalScript script;
    script.Then<CAboutDlg>([](CAboutDlg* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    script.Run([this] { Frame->OnCommand(ID_APP_ABOUT); });
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.TimedOut());
}

} // namespace
} // namespace pelloria::test
