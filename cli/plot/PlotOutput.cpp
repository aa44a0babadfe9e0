/*
 * Picks the chart format from the path's ending and rejects others before opening the file, then
 * passes rendered bytes on to it.
 */
#include "PlotOutput.h"

#include "CliError.h"

#include <QByteArray>

namespace pelloria {

PlotOutput::PlotOutput(const std::string& option, const std::string& path) : File(option, path)
{
    const std::optional<PlotFormat> format = PlotFormatOf(path);
    if (!format) {
        throw CliError(option + ": '" + path + "' does not end in .png, .svg or .pdf");
    }
    FileFormat = *format;
    File.Open();
}

void PlotOutput::Write(const QByteArray& bytes)
{
    // The explicit length keeps zero bytes in binary formats.
    File.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace pelloria
