// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace pelloria {

// The open and save dialogs of the file commands. They are Qt's own dialogs,
// not the desktop's, named "OpenDialog" and "SaveDialog", and offer the single
// filter "すべてのﾌｧｲﾙ (*.*)", which lists every file, those without an
// extension too. Each returns the chosen path, or an empty string when the user
// cancels.
QString PromptOpenFileName(QWidget* parent);
QString PromptSaveFileName(QWidget* parent, const QString& suggestedName);

} // namespace pelloria
