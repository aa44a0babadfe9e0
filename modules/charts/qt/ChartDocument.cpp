// SPDX-License-Identifier: MIT
#include "modules/charts/qt/ChartDocument.h"

#include "Version.h"
#include "base/CliError.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <regex>
#include <stdexcept>
#include <string>

namespace pelloria {

namespace {

// Stacks charts in one scene and renders it offscreen to bytes. The constructor takes over the
// panels, gives each an equal share of the height and lays it out. Render then picks the method
// for the format, which sets up a paint device over memory and has Paint draw the scene on it. SVG
// and PDF bytes are edited once more after drawing.
constexpr int RESOLUTION = 96;

// Maps the whole scene onto `target`, which is in the device's own units. The aspect ratio is
// kept, so a target of another shape would not be filled.
void Paint(QGraphicsScene& scene, QPaintDevice& device, QSizeF target, const char* format)
{
    QPainter painter(&device);
    // QPainter's constructor has no result to test; a device it could not start on shows only
    // here.
    if (!painter.isActive()) {
        throw CliError(std::string("a chart could not be drawn as ") + format);
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), target), scene.sceneRect());
}

// A PDF carries the time it was made; a fixed time of the same length keeps the
// cross-reference offsets.
void FixCreationDate(QByteArray& pdf)
{
    static const QByteArray Key = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(Key);
    if (at < 0) {
        return;
    }
    const qsizetype from = at + Key.size();
    const qsizetype end = pdf.indexOf(')', from);
    // Only digits change, so signs and length stay: an offset of +02'00' becomes +00'00'. Without
    // a closing bracket `end` is -1 and the loop does not run.
    for (qsizetype i = from; i < end; ++i) {
        if (pdf[i] >= '0' && pdf[i] <= '9') {
            pdf[i] = '0';
        }
    }
}

// Qt's SVG writer opens a group for every change of pen or brush, whether or not
// anything is drawn in it; the empty ones, which draw nothing, are most of the file.
QByteArray WithoutEmptyGroups(const QByteArray& svg)
{
    // The \b keeps longer element names that start with g from matching.
    static const std::regex Empty(R"(<g\b[^>]*>\s*</g>\s*)");
    return QByteArray::fromStdString(std::regex_replace(svg.toStdString(), Empty, ""));
}

} // namespace

ChartDocument::ChartDocument(PlotSize size, QString title,
                             std::vector<std::unique_ptr<QChart>> panels)
    : Size(size), Title(std::move(title))
{
    // The cast also turns down an application object of a lesser kind, such as a QCoreApplication.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("charts need a QApplication");
    }
    Scene.setSceneRect(0, 0, Size.Width, Size.Height);
    const qreal height = static_cast<qreal>(Size.Height) / static_cast<qreal>(panels.size());
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // The scene owns the chart from addItem on and deletes it; Panels only points to it.
        QChart* chart = panels[i].release();
        Scene.addItem(chart);
        Panels.push_back(chart);
        chart->setGeometry(QRectF(0, height * static_cast<qreal>(i), Size.Width, height));
        // A chart never shown has its layout pending; axes and plot area are placed
        // only once it runs.
        chart->layout()->activate();
        // Tested once the layout has run, so a size that is too small fails before any rendering.
        if (chart->plotArea().width() < 1 || chart->plotArea().height() < 1) {
            throw CliError("--plot-size: " + std::to_string(Size.Width) + "x" +
                           std::to_string(Size.Height) +
                           " leaves the chart no room to plot in; give a larger size");
        }
    }
}

ChartDocument::~ChartDocument() = default;

QByteArray ChartDocument::Render(PlotFormat format)
{
    switch (format) {
    case PlotFormat::Png:
        return Png();
    case PlotFormat::Svg:
        return Svg();
    case PlotFormat::Pdf:
        return Pdf();
    }
    return {};
}

QByteArray ChartDocument::Png()
{
    QImage image(Size.Width, Size.Height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before the scene is drawn.
    image.fill(Qt::white);
    Paint(Scene, image, image.size(), "PNG");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw CliError("a chart could not be encoded as PNG");
    }
    return bytes;
}

QByteArray ChartDocument::Svg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    // The generator opens the buffer itself when painting starts.
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(Size.Width, Size.Height));
    generator.setViewBox(QRect(0, 0, Size.Width, Size.Height));
    generator.setResolution(RESOLUTION);
    generator.setTitle(Title);
    generator.setDescription(QStringLiteral(PELLORIA_SIM_PROGRAM));
    Paint(Scene, generator, QSizeF(Size.Width, Size.Height), "SVG");
    return WithoutEmptyGroups(bytes);
}

QByteArray ChartDocument::Pdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so that the PDF is finished before its date is
        // changed.
        QPdfWriter writer(&buffer);
        writer.setResolution(RESOLUTION);
        // Points are 72 to the inch, so 960 pixels at 96 to the inch make a page 720 points wide.
        // ExactMatch keeps Qt from swapping in a standard paper size close to it.
        writer.setPageSize(QPageSize(QSizeF(Size.Width, Size.Height) * 72.0 / RESOLUTION,
                                     QPageSize::Point, QString(), QPageSize::ExactMatch));
        // With no margins, the writer's width and height below span the full page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(Title);
        writer.setCreator(QStringLiteral(PELLORIA_SIM_PROGRAM));
        Paint(Scene, writer, QSizeF(writer.width(), writer.height()), "PDF");
    }
    FixCreationDate(bytes);
    return bytes;
}

} // namespace pelloria
