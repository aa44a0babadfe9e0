// SPDX-License-Identifier: MIT
#include "shell/CQUVADoc.h"

#include "files/FolderSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelloria {

namespace {

// One spelling for one file, so that the same file reached by two paths is
// recognised; a path that does not exist yet keeps its absolute form.
QString CanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// For a path that exists and is not a regular file, the sentence that says what
// it is; empty otherwise. Such a file is never opened nor replaced: a pipe or a
// device could block or lose what it carries.
QString NotAFile(const QString& path, const struct stat& info)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISREG(info.st_mode)) {
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        return QCoreApplication::translate("CQUVADoc", "%1 はフォルダです。").arg(shown);
    }
    if (S_ISFIFO(info.st_mode)) {
        return QCoreApplication::translate("CQUVADoc", "%1 は名前付きパイプです。").arg(shown);
    }
    if (S_ISSOCK(info.st_mode)) {
        return QCoreApplication::translate("CQUVADoc", "%1 はソケットです。").arg(shown);
    }
    return QCoreApplication::translate("CQUVADoc", "%1 はデバイスです。").arg(shown);
}

QString NotAFile(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? NotAFile(path, info)
                                                                   : QString();
}

} // namespace

QString CQUVADoc::UntitledName()
{
    return QCoreApplication::translate("CQUVADoc", "無題");
}

bool CQUVADoc::OnNewDocument()
{
    Title = UntitledName();
    PathName.clear();
    return true;
}

bool CQUVADoc::OnOpenDocument(const QString& path, QString& error)
{
    error = NotAFile(path);
    if (!error.isEmpty()) {
        return false;
    }
    // Non-blocking, and checked again once open, in case the path changed.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        error = QCoreApplication::translate("CQUVADoc", "%1 を開けません。\n%2")
                    .arg(QDir::toNativeSeparators(path), qt_error_string(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) == 0) {
        error = NotAFile(path, info);
    }
    ::close(descriptor);
    if (!error.isEmpty()) {
        return false;
    }
    SetPathName(path);
    return true;
}

bool CQUVADoc::OnSaveDocument(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (IsOwnFile(path) && info.isFile() && info.size() > 0) {
        SetPathName(path);
        return true;
    }
    if (const QString what = NotAFile(path); !what.isEmpty()) {
        error = QCoreApplication::translate("CQUVADoc", "%1 に保存できません。\n%2")
                    .arg(QDir::toNativeSeparators(path), what);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.commit()) {
        error = QCoreApplication::translate("CQUVADoc", "%1 に保存できません。\n%2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // QSaveFile syncs the file but not the folder its new name is in (a link's
    // target's folder).
    if (SyncFolderOf(QFile::encodeName(QFileInfo(path).canonicalFilePath()).toStdString()) != 0) {
        error =
            QCoreApplication::translate("CQUVADoc", "%1 に保存できません。\n%2")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    SetPathName(path);
    return true;
}

bool CQUVADoc::IsOwnFile(const QString& path) const
{
    return !PathName.isEmpty() && CanonicalPath(path) == CanonicalPath(PathName);
}

void CQUVADoc::SetPathName(const QString& path)
{
    PathName = CanonicalPath(path);
    Title = QFileInfo(PathName).fileName();
}

} // namespace pelloria
