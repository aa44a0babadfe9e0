// SPDX-License-Identifier: MIT
#include "shell/MainMenu.h"

#include "shell/CommandIds.h"
#include "shell/MenuStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace pelloria {

namespace {

// The ﾌｧｲﾙ menu begins with a separator, which Qt would hide otherwise, and which
// the menu style keeps clear of the menu's border.
QMenu* KeepSeparators(QMenu* menu, QStyle* style)
{
    menu->setSeparatorsCollapsible(false);
    // A style set on a widget does not pass to its child widgets, so each menu and submenu has to
    // be given it here.
    menu->setStyle(style);
    return menu;
}

QMenu* AddMenu(QMenuBar& bar, const QString& text, QStyle* style)
{
    return KeepSeparators(bar.addMenu(text), style);
}

QMenu* AddSubmenu(QMenu& parent, const QString& text, QStyle* style)
{
    return KeepSeparators(parent.addMenu(text), style);
}

// Appends one item to the end of the menu. The command number is stored in the action and also
// captured by the connection, so changing the action's data later would not change the number
// reported.
void AddItem(QMenu* menu, const QString& text, int command,
             const std::function<void(int)>& onCommand)
{
    QAction* action = menu->addAction(text);
    action->setData(command);
    // Both captures are copies, because the action can fire long after the caller's reference to
    // the callback has ended. With the menu as context, the connection goes when the menu does.
    QObject::connect(action, &QAction::triggered, menu,
                     [onCommand, command] { onCommand(command); });
}

} // namespace

void BuildMainMenu(QMenuBar& bar, const std::function<void(int)>& onCommand)
{
    // Lives as long as the bar and its menus.
    auto* style = new MenuStyle();
    // setStyle takes no ownership, so without this parent nothing would delete the style.
    style->setParent(&bar);
    QMenu* file = AddMenu(bar, QCoreApplication::translate("MainMenu", "ﾌｧｲﾙ(&F)"), style);
    file->addSeparator();
    AddItem(file, QCoreApplication::translate("MainMenu", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"), ID_APP_EXIT,
            onCommand);

    QMenu* move = AddMenu(bar, QCoreApplication::translate("MainMenu", "動作(&M)"), style);
    // The letter after each & is the keyboard mnemonic. Letters differ within one menu, here N, M,
    // F and S, but may recur in another.
    AddItem(move, QCoreApplication::translate("MainMenu", "NEW BOWL(&N)"), ID_BOWL_NEW, onCommand);
    move->addSeparator();
    AddItem(move, QCoreApplication::translate("MainMenu", "START MOVE(&M)"), ID_MOVE_START,
            onCommand);
    AddItem(move, QCoreApplication::translate("MainMenu", "できるだけ速く(&F)"), ID_MOVE_FAST,
            onCommand);
    AddItem(move, QCoreApplication::translate("MainMenu", "STOP BOWL(&S)"), ID_BOWL_STOP,
            onCommand);

    QMenu* settings =
        AddMenu(bar, QCoreApplication::translate("MainMenu", "設定(&S)", "menu"), style);
    // The menu title and this item share one source text; the third argument tells them apart, so
    // that each can have its own translation.
    AddItem(settings, QCoreApplication::translate("MainMenu", "設定(&S)", "item"), ID_SETTINGS,
            onCommand);
    // Entries appear in the order they are added, so this submenu stands below the settings item.
    QMenu* graph =
        AddSubmenu(*settings, QCoreApplication::translate("MainMenu", "グラフ表示(&G)"), style);
    AddItem(graph, QCoreApplication::translate("MainMenu", "表示数100(&O)"), ID_GRAPH_100,
            onCommand);
    AddItem(graph, QCoreApplication::translate("MainMenu", "表示数300(&T)"), ID_GRAPH_300,
            onCommand);
    AddItem(graph, QCoreApplication::translate("MainMenu", "表示数600(&S)"), ID_GRAPH_600,
            onCommand);
    QMenu* frame =
        AddSubmenu(*settings, QCoreApplication::translate("MainMenu", "フレームサイズ(&F)"), style);
    AddItem(frame, QCoreApplication::translate("MainMenu", "SMALL(&S)"), ID_FRAME_SMALL, onCommand);
    AddItem(frame, QCoreApplication::translate("MainMenu", "MID(&M)"), ID_FRAME_MID, onCommand);
    AddItem(frame, QCoreApplication::translate("MainMenu", "LARGE(&L)"), ID_FRAME_LARGE, onCommand);

    QMenu* help = AddMenu(bar, QCoreApplication::translate("MainMenu", "ﾍﾙﾌﾟ(&H)"), style);
    AddItem(help, QCoreApplication::translate("MainMenu", "QUVA のﾊﾞｰｼﾞｮﾝ情報(&A)..."),
            ID_APP_ABOUT, onCommand);
}

} // namespace pelloria
