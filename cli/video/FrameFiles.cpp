/*
 * Writes pictures as numbered PNG files into the staged path of an output directory. Open comes
 * first, then one Write per picture, then Commit for the whole directory; errors of a file are
 * handed to Directory.Fail.
 */
#include "FrameFiles.h"

#include <QFile>

#include <cstdio>

namespace pelloria {

FrameFiles::FrameFiles(const std::string& directory) : Directory("--frames", directory) {}

void FrameFiles::Open()
{
    Directory.Open();
}

std::string FrameFiles::NameOf(std::int64_t index)
{
    char name[32];
    // Six padded digits make names sort in frame order: 7 gives frame-000007.png. Larger numbers
    // take more digits, and 32 bytes hold even the longest 64-bit one.
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(index));
    return name;
}

void FrameFiles::Write(std::int64_t index, const QImage& picture)
{
    QFile file(QString::fromStdString(Directory.StagedPath() + "/" + NameOf(index)));
    if (!file.open(QIODevice::WriteOnly)) {
        Directory.Fail(file.errorString().toStdString());
    }
    if (!picture.save(&file, "PNG") || !file.flush()) {
        Directory.Fail(file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                            : std::string("PNG encoding failed"));
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        Directory.Fail(file.errorString().toStdString());
    }
}

void FrameFiles::Commit()
{
    Directory.Commit();
}

} // namespace pelloria
