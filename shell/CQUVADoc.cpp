#include "CQUVADoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

QString CQUVADoc::UntitledName()
{
    return QStringLiteral("無題");
}

bool CQUVADoc::OnNewDocument()
{
    Title = UntitledName();
    PathName.clear();
    return true;
}

bool CQUVADoc::OnOpenDocument(const QString& path, QString& error)
{
    if (QFileInfo(path).isDir()) {
        error = QStringLiteral("%1 はフォルダです。").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 を開けません。\n%2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.commit()) {
        error = QStringLiteral("%1 に保存できません。\n%2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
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
