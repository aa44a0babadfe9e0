// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace pelloria {

// The most recently opened or saved files, newest first, as the profile keeps
// them under "Recent File List" in the values "File1" to "File4".
class RecentFileList {
public:
    static constexpr int MAX_FILES = 4;

    // Moves `path` to the front, dropping the oldest entry when the list is full.
    void Add(const QString& path);

    // Replaces the list with the profile's entries; missing and empty values are
    // skipped.
    void ReadList(QSettings& settings);

    // Replaces the profile's entries with the list.
    void WriteList(QSettings& settings) const;

    const QStringList& Files() const { return Entries; }

private:
    QStringList Entries;
};

} // namespace pelloria
