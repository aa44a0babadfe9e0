#include "MainMenu.h"

#include "CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pelloria {

namespace {

// The ﾌｧｲﾙ menu begins with a separator, which Qt would hide otherwise.
QMenu* KeepSeparators(QMenu* menu)
{
    menu->setSeparatorsCollapsible(false);
    return menu;
}

QMenu* AddMenu(QMenuBar& bar, const QString& text)
{
    return KeepSeparators(bar.addMenu(text));
}

QMenu* AddSubmenu(QMenu& parent, const QString& text)
{
    return KeepSeparators(parent.addMenu(text));
}

void AddItem(QMenu* menu, const QString& text, int command,
             const std::function<void(int)>& onCommand)
{
    QAction* action = menu->addAction(text);
    action->setData(command);
    QObject::connect(action, &QAction::triggered, menu,
                     [onCommand, command] { onCommand(command); });
}

} // namespace

void BuildMainMenu(QMenuBar& bar, const std::function<void(int)>& onCommand)
{
    QMenu* file = AddMenu(bar, QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->addSeparator();
    AddItem(file, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"), ID_APP_EXIT, onCommand);

    QMenu* move = AddMenu(bar, QStringLiteral("動作(&M)"));
    AddItem(move, QStringLiteral("NEW BOWL(&N)"), ID_BOWL_NEW, onCommand);
    move->addSeparator();
    AddItem(move, QStringLiteral("START MOVE(&M)"), ID_MOVE_START, onCommand);
    AddItem(move, QStringLiteral("STOP BOWL(&S)"), ID_BOWL_STOP, onCommand);

    QMenu* settings = AddMenu(bar, QStringLiteral("設定(&S)"));
    AddItem(settings, QStringLiteral("設定(&S)"), ID_SETTINGS, onCommand);
    QMenu* graph = AddSubmenu(*settings, QStringLiteral("グラフ表示(&G)"));
    AddItem(graph, QStringLiteral("表示数100(&O)"), ID_GRAPH_100, onCommand);
    AddItem(graph, QStringLiteral("表示数300(&T)"), ID_GRAPH_300, onCommand);
    AddItem(graph, QStringLiteral("表示数600(&S)"), ID_GRAPH_600, onCommand);
    QMenu* frame = AddSubmenu(*settings, QStringLiteral("フレームサイズ(&F)"));
    AddItem(frame, QStringLiteral("SMALL(&S)"), ID_FRAME_SMALL, onCommand);
    AddItem(frame, QStringLiteral("MID(&M)"), ID_FRAME_MID, onCommand);
    AddItem(frame, QStringLiteral("LARGE(&L)"), ID_FRAME_LARGE, onCommand);

    QMenu* help = AddMenu(bar, QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    AddItem(help, QStringLiteral("QUVA のﾊﾞｰｼﾞｮﾝ情報(&A)..."), ID_APP_ABOUT, onCommand);
}

} // namespace pelloria
