#include "OutputFile.h"

#include "CliError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace pelloria {

OutputFile::OutputFile(std::string option, std::string path, std::ostream* standardOutput)
    : Option(std::move(option)), TargetPath(std::move(path)),
      StandardOutput(TargetPath == "-" ? standardOutput : nullptr)
{
}

OutputFile::~OutputFile() = default;

void OutputFile::Fail(const std::string& reason) const
{
    throw CliError(Option + ": cannot write '" + TargetPath + "': " + reason);
}

void OutputFile::Open()
{
    if (StandardOutput != nullptr) {
        return;
    }
    const QString path = QString::fromStdString(TargetPath);
    // QSaveFile would only find this out at the rename.
    if (QFileInfo(path).isDir()) {
        Fail("it is a directory");
    }
    File = std::make_unique<QSaveFile>(path);
    if (!File->open(QIODevice::WriteOnly)) {
        const std::string reason = File->errorString().toStdString();
        File.reset();
        Fail(reason);
    }
}

void OutputFile::Write(std::string_view text)
{
    Buffer.append(text);
    if (Buffer.size() >= BufferLimit) {
        Flush();
    }
}

void OutputFile::Flush()
{
    if (StandardOutput != nullptr) {
        StandardOutput->write(Buffer.data(), static_cast<std::streamsize>(Buffer.size()));
        if (!*StandardOutput) {
            Fail("standard output failed");
        }
    } else {
        if (!File) {
            Open();
        }
        const qint64 written = File->write(Buffer.data(), static_cast<qint64>(Buffer.size()));
        if (written != static_cast<qint64>(Buffer.size())) {
            const std::string reason = File->errorString().toStdString();
            File->cancelWriting();
            Fail(reason);
        }
    }
    Buffer.clear();
}

void OutputFile::Commit()
{
    Flush();
    if (StandardOutput != nullptr) {
        StandardOutput->flush();
        return;
    }
    if (!File->commit()) {
        const std::string reason = File->errorString().toStdString();
        File.reset();
        Fail(reason);
    }
    File.reset();
}

} // namespace pelloria
