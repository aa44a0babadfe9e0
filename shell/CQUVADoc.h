// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace pelloria {

// The document: a title and a path, and no data at all. It reads nothing from
// the files it opens and writes nothing into the files it saves, so it is never
// modified and never asks to be saved.
class CQUVADoc {
public:
    // The name a document takes until it has a file.
    static QString UntitledName();

    // Forgets the file: the title becomes the untitled name and the path empty.
    bool OnNewDocument();

    // Opens the file for reading and reads nothing, without ever blocking: a
    // folder, named pipe, socket or device is refused. On success the document
    // takes the path; on failure it is left as it was and `error` says why.
    bool OnOpenDocument(const QString& path, QString& error);

    // Writes the document, which is empty, to `path` and takes that path. A file
    // that is this document's own and not empty is left as it is: the document
    // has nothing to put in its place. The write is atomic, and a path that is
    // not a regular file (a folder, pipe, socket or device) is refused, never
    // replaced; on failure the document is left as it was and `error` says why.
    bool OnSaveDocument(const QString& path, QString& error);

    // Whether `path` names this document's own file.
    bool IsOwnFile(const QString& path) const;

    const QString& GetTitle() const { return Title; }
    const QString& GetPathName() const { return PathName; }
    bool IsModified() const { return false; }

private:
    void SetPathName(const QString& path);

    QString Title = UntitledName();
    QString PathName;
};

} // namespace pelloria
