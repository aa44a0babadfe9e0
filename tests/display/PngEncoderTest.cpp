// SPDX-License-Identifier: MIT
#include "modules/png/libpng/PngEncoder.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace pelloria;

namespace {

// White with flat rectangles, as a scene is, and a band whose colour repeats every
// seven pixels, which only matching at a distance compresses. The odd width gives
// rows that are not a multiple of four bytes.
RasterImage Fixture()
{
    RasterImage image(97, 61);
    image.Fill({5, 5, 40, 20}, 0x00ff00);
    image.Fill({30, 15, 90, 18}, 0x800000);
    image.Fill({0, 60, 97, 61}, 0x000000);
    for (std::int32_t y = 25; y < 55; ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            const auto shade = static_cast<std::uint32_t>(x % 7) * 37U;
            image.Fill({x, y, x + 1, y + 1}, shade << 16 | (255 - shade) << 8 | (shade ^ 0x5a));
        }
    }
    return image;
}

QImage Decoded(const std::string& png)
{
    const QImage image =
        QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
    return image.convertToFormat(QImage::Format_RGB888);
}

TEST(PngEncoder, EachCompressionDecodesToTheVeryPixels)
{
    const RasterImage image = Fixture();
    for (const auto compression :
         {PngEncoder::Compression::Smallest, PngEncoder::Compression::Fast}) {
        const QImage decoded = Decoded(PngEncoder::Encode(image, compression));
        ASSERT_EQ(decoded.width(), image.Width());
        ASSERT_EQ(decoded.height(), image.Height());
        for (std::int32_t y = 0; y < image.Height(); ++y) {
            EXPECT_EQ(std::memcmp(decoded.constScanLine(y), image.Row(y), image.Stride()), 0)
                << "row " << y
                << (compression == PngEncoder::Compression::Fast ? " fast" : " smallest");
        }
    }
}

TEST(PngEncoder, TheSmallestCompressionGivesTheSmallerFile)
{
    const RasterImage image = Fixture();
    EXPECT_LT(PngEncoder::Encode(image, PngEncoder::Compression::Smallest).size(),
              PngEncoder::Encode(image, PngEncoder::Compression::Fast).size());
}

// libpng refuses the header and jumps out; the reason comes back as an exception.
TEST(PngEncoder, AnImageLibpngRefusesThrowsItsReason)
{
    const std::uint8_t pixel[3] = {1, 2, 3};
    try {
        PngEncoder::Encode(pixel, 0, 1, 3, PngEncoder::Compression::Fast);
        FAIL() << "a picture of no width was encoded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("PNG encoding failed: ", 0), 0u) << error.what();
        EXPECT_GT(std::strlen(error.what()), std::strlen("PNG encoding failed: "));
    }
}

} // namespace
