// SPDX-License-Identifier: MIT
#include "shell/FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPointer>

namespace pelloria {

namespace {

QString RunDialog(QFileDialog* dialog)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(QCoreApplication::translate("FileDialogs", "すべてのﾌｧｲﾙ (*.*)"));
    // "*.*" means every file to the user, but Qt would match only names with a
    // dot, hiding files without an extension such as the ones this program saves.
    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
        model->setNameFilters({QStringLiteral("*")});
    }
    // The parent may close while the dialog runs, taking the dialog with it.
    const QPointer<QFileDialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard) {
        return {};
    }
    const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return path;
}

} // namespace

QString PromptOpenFileName(QWidget* parent)
{
    auto* dialog = new QFileDialog(parent, QCoreApplication::translate("FileDialogs", "開く"));
    dialog->setObjectName(QStringLiteral("OpenDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return RunDialog(dialog);
}

QString PromptSaveFileName(QWidget* parent, const QString& suggestedName)
{
    auto* dialog =
        new QFileDialog(parent, QCoreApplication::translate("FileDialogs", "名前を付けて保存"));
    dialog->setObjectName(QStringLiteral("SaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(suggestedName);
    return RunDialog(dialog);
}

} // namespace pelloria
