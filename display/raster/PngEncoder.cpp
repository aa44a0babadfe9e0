// SPDX-License-Identifier: MIT
#include "PngEncoder.h"

#include <png.h>

#include <stdexcept>

namespace pelloria {

namespace {

// libpng's simplified interface, which reports errors instead of jumping out.
class PngImage {
public:
    PngImage(std::int32_t width, std::int32_t height)
    {
        // libpng needs the version set before any call on the structure; the remaining fields
        // start as zero from the initializer of Image.
        Image.version = PNG_IMAGE_VERSION;
        Image.width = static_cast<png_uint_32>(width);
        Image.height = static_cast<png_uint_32>(height);
        Image.format = PNG_FORMAT_RGB;
    }
    ~PngImage() { png_image_free(&Image); }
    // The structure holds a pointer to libpng's own state, which a copy would free a second time.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    [[noreturn]] void Fail() const
    {
        throw std::runtime_error(std::string("PNG encoding failed: ") + Image.message);
    }

    png_image Image{};
};

} // namespace

std::string PngEncoder::Encode(const RasterImage& image)
{
    return Encode(image.Data(), image.Width(), image.Height(), image.Stride());
}

std::string PngEncoder::Encode(const std::uint8_t* rgb, std::int32_t width, std::int32_t height,
                               std::size_t stride)
{
    PngImage png(width, height);
    // Counted in 8-bit components, which here are bytes.
    const auto rowStride = static_cast<png_int_32>(stride);
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only counts the bytes the file needs and stores that in size.
    // The colormap argument is null because RGB pixels carry their colours themselves.
    if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, rgb, rowStride, nullptr)) {
        png.Fail();
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png.Image, bytes.data(), &size, 0, rgb, rowStride, nullptr)) {
        png.Fail();
    }
    // The second call sets size to the bytes it really wrote, so the string is cut to that length.
    bytes.resize(size);
    return bytes;
}

} // namespace pelloria
