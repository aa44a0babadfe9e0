// SPDX-License-Identifier: MIT
#include "shell/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace pelloria {

namespace {

// Keeps a short list of distinct paths and carries it to and from one settings group, where a
// path's place in the list decides its value's name.
const QString SECTION = QStringLiteral("Recent File List");

// Names count from 1 and the list from 0, so index 0 is "File1".
QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

void RecentFileList::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing first moves a known path instead of doubling it: adding B to A, B, C gives B, A, C.
    Entries.removeAll(absolute);
    Entries.prepend(absolute);
    while (Entries.size() > MAX_FILES) {
        Entries.removeLast();
    }
}

void RecentFileList::ReadList(QSettings& settings)
{
    Entries.clear();
    settings.beginGroup(SECTION);
    for (int i = 0; i < MAX_FILES; ++i) {
        const QString file = settings.value(EntryName(i)).toString();
        if (!file.isEmpty() && !Entries.contains(file)) {
            Entries.append(file);
        }
    }
    settings.endGroup();
}

void RecentFileList::WriteList(QSettings& settings) const
{
    // Without this, a list shorter than the stored one would leave old values behind to be read
    // back.
    settings.remove(SECTION);
    settings.beginGroup(SECTION);
    for (int i = 0; i < Entries.size(); ++i) {
        settings.setValue(EntryName(i), Entries[i]);
    }
    settings.endGroup();
}

} // namespace pelloria
