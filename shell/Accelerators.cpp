// SPDX-License-Identifier: MIT
#include "shell/Accelerators.h"

#include "shell/CommandIds.h"

#include <QAction>
#include <QWidget>

namespace pelloria {

// Binds key combinations to command numbers and installs them as shortcuts on a window.
// InstallAccelerators walks the table, makes one action per entry and routes each trigger to a
// single callback. A command may have two keys, as undo has Ctrl+Z and Alt+Backspace, but a key
// must appear once: Qt treats a shortcut shared by two active actions as ambiguous and triggers
// neither.
const std::vector<Accelerator>& AcceleratorTable()
{
    static const std::vector<Accelerator> table{
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
        {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
    };
    return table;
}

void InstallAccelerators(QWidget& window, const std::function<void(int)>& onCommand)
{
    for (const Accelerator& accelerator : AcceleratorTable()) {
        auto* action = new QAction(&window);
        action->setShortcut(accelerator.Key);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(accelerator.Command);
        const int command = accelerator.Command;
        // The lambda holds its own copy of the callback, so the caller's function object may go;
        // whatever it captures must outlive `window`.
        QObject::connect(action, &QAction::triggered, &window,
                         [onCommand, command] { onCommand(command); });
        // Being the action's parent is not enough: its shortcut works only once it is added to a
        // widget.
        window.addAction(action);
    }
}

} // namespace pelloria
