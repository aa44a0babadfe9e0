// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>

#include <functional>
#include <vector>

class QWidget;

namespace pelloria {

struct Accelerator {
    QKeySequence Key;
    int Command;
};

// Accelerator table 128. The editing and pane keys have no handler: they are
// taken so that they reach nothing else, and do nothing.
const std::vector<Accelerator>& AcceleratorTable();

// Gives `window` one action for each key of the table; the key calls
// `onCommand` with its command number while the window is active.
void InstallAccelerators(QWidget& window, const std::function<void(int)>& onCommand);

} // namespace pelloria
