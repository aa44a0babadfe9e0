// SPDX-License-Identifier: MIT
// Writes the glyph atlas of the drawing surface's font as C++ source:
// pelloria_glyph_atlas OUTPUT.cpp. Every glyph is drawn by QtSurface itself on the
// image format the runner paints, so the atlas holds exactly the pixels Qt gives.
#include "display/qt/CreatureIcons.h"
#include "display/qt/QtSurface.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pelloria;

namespace {

constexpr char First = ' ';
constexpr char Last = '~';
// Each character is drawn alone with its cell's corner at (Origin, Origin), far
// enough from every edge for any ink that leaves the cell.
constexpr int Canvas = 96;
constexpr int Origin = 32;

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(128, 128, 128);

std::string Quoted(char c)
{
    std::string quoted(3, '\'');
    quoted[1] = c;
    return quoted;
}

struct Drawn {
    QImage Opaque;      // on grey, with the surface's opaque white box
    QImage Transparent; // on white, ink only
    int Advance;
};

class Renderer {
public:
    // The atlas is baked into the program, so a build without the surface's face
    // must stop rather than bake whatever face Qt falls back to.
    void CheckFont() const
    {
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter painter(&probe);
        QtSurface surface(painter, Icons);
        const QString wanted = QtSurface::DefaultFont().family();
        const QString found = painter.fontInfo().family();
        if (found != wanted) {
            throw std::runtime_error("the font " + wanted.toStdString() +
                                     " is not installed; Qt chose " + found.toStdString());
        }
    }

    Drawn Draw(char c) const
    {
        Drawn drawn{Render(c, true, Grey), Render(c, false, White), 0};
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter painter(&probe);
        QtSurface surface(painter, Icons);
        const QFontMetricsF metrics = painter.fontMetrics();
        const qreal advance = metrics.horizontalAdvance(QChar::fromLatin1(c));
        drawn.Advance = qRound(advance);
        if (advance != drawn.Advance) {
            throw std::runtime_error("the advance of " + Quoted(c) +
                                     " is not a whole number of pixels");
        }
        return drawn;
    }

private:
    QImage Render(char c, bool opaque, QRgb background) const
    {
        QImage image(Canvas, Canvas, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        QtSurface surface(painter, Icons);
        if (!opaque) {
            painter.setBackgroundMode(Qt::TransparentMode);
        }
        surface.TextOut(Origin, Origin, std::string_view(&c, 1));
        painter.end();
        return image;
    }

    CreatureIcons Icons;
};

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

struct Box {
    int Top;
    int Height;
};

// The rows of the background box, from the space, which has no ink.
Box MeasureBox(const Drawn& space)
{
    int top = Canvas;
    int bottom = -1;
    for (int y = 0; y < Canvas; ++y) {
        for (int x = 0; x < Canvas; ++x) {
            if (At(space.Opaque, x, y) != Grey) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (bottom < top) {
        throw std::runtime_error("the space draws no background box");
    }
    return {top - Origin, bottom - top + 1};
}

struct Glyph {
    int Advance;
    int Left;
    int Top;
    int Width;
    int Height;
    std::vector<std::uint8_t> Coverage;
};

// The ink of one character, after checking that its opaque drawing is exactly the
// box with the ink laid on it, and that the ink is whole pixels of the pen.
Glyph Extract(char c, const Drawn& drawn, Box box)
{
    const std::string name = Quoted(c);
    int left = Canvas;
    int top = Canvas;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < Canvas; ++y) {
        for (int x = 0; x < Canvas; ++x) {
            const QRgb ink = At(drawn.Transparent, x, y);
            if (ink != White && ink != Black) {
                throw std::runtime_error(name + " has partly covered pixels");
            }
            const bool inBox = x >= Origin && x < Origin + drawn.Advance && y >= Origin + box.Top &&
                               y < Origin + box.Top + box.Height;
            const QRgb expected = ink == Black ? Black : (inBox ? White : Grey);
            if (At(drawn.Opaque, x, y) != expected) {
                throw std::runtime_error(name + " is not its box with its ink on it");
            }
            if (ink == Black) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    Glyph glyph{drawn.Advance, 0, 0, 0, 0, {}};
    if (right < left) {
        return glyph;
    }
    glyph.Left = left - Origin;
    glyph.Top = top - Origin;
    glyph.Width = right - left + 1;
    glyph.Height = bottom - top + 1;
    if (left == 0 || top == 0 || right == Canvas - 1 || bottom == Canvas - 1) {
        throw std::runtime_error(name + " reaches the edge of its canvas");
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            glyph.Coverage.push_back(At(drawn.Transparent, x, y) == Black ? 255 : 0);
        }
    }
    return glyph;
}

std::string Source(Box box, const std::vector<Glyph>& glyphs)
{
    std::string glyphTable;
    std::string coverage;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        glyphTable += "    {" + std::to_string(g.Advance) + ", " + std::to_string(g.Left) + ", " +
                      std::to_string(g.Top) + ", " + std::to_string(g.Width) + ", " +
                      std::to_string(g.Height) + ", " + std::to_string(offset) + "}, // " +
                      std::to_string(static_cast<int>(First) + static_cast<int>(i)) + "\n";
        for (std::size_t p = 0; p < g.Coverage.size(); ++p) {
            coverage += std::to_string(g.Coverage[p]) + ",";
            coverage += (offset + p) % 24 == 23 ? "\n" : " ";
        }
        offset += g.Coverage.size();
    }
    // A font without ink still needs one element for the array.
    coverage += "0\n";
    return "// Generated by pelloria_glyph_atlas from the drawing surface's font. Do not edit.\n"
           "#include \"display/raster/GlyphAtlas.h\"\n\n"
           "namespace pelloria {\n\nnamespace {\n\n"
           "constexpr GlyphAtlas::Glyph Glyphs[] = {\n" +
           glyphTable +
           "};\n\n"
           "constexpr std::uint8_t Coverage[] = {\n" +
           coverage +
           "};\n\n} // namespace\n\n"
           "const GlyphAtlas& SurfaceGlyphs()\n{\n"
           "    static constexpr GlyphAtlas atlas{" +
           std::to_string(First) + ", " + std::to_string(Last) + ", " + std::to_string(box.Top) +
           ", " + std::to_string(box.Height) +
           ", Glyphs, Coverage};\n"
           "    return atlas;\n}\n\n} // namespace pelloria\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: pelloria_glyph_atlas OUTPUT.cpp\n", stderr);
        return 2;
    }
    try {
        const Renderer renderer;
        renderer.CheckFont();
        const Box box = MeasureBox(renderer.Draw(' '));
        std::vector<Glyph> glyphs;
        for (char c = First; c <= Last; ++c) {
            glyphs.push_back(Extract(c, renderer.Draw(c), box));
        }
        const std::string source = Source(box, glyphs);
        QSaveFile file(QString::fromLocal8Bit(argv[1]));
        const auto size = static_cast<qint64>(source.size());
        if (!file.open(QIODevice::WriteOnly) || file.write(source.data(), size) != size ||
            !file.commit()) {
            std::fprintf(stderr, "pelloria_glyph_atlas: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelloria_glyph_atlas: %s\n", error.what());
        return 1;
    }
    return 0;
}
