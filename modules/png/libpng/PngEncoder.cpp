// SPDX-License-Identifier: MIT
#include "modules/png/libpng/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

namespace pelloria {

namespace {

// Where libpng's output and its reason for failing go. libpng reports errors by
// jumping out, so the reason is kept in a plain buffer that needs no cleaning up.
struct Sink {
    std::string Bytes;
    bool OutOfMemory = false;
    char Reason[256] = "unknown error";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::snprintf(sink->Reason, sizeof sink->Reason, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, std::size_t size)
{
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    try {
        sink->Bytes.append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        sink->OutOfMemory = true;
    }
    // Outside the handler, which a jump must not leave.
    if (sink->OutOfMemory) {
        png_error(png, "out of memory");
    }
}

void OnFlush(png_structp) {}

// libpng's write and info structures, freed together.
class PngWriteStruct {
public:
    explicit PngWriteStruct(Sink& sink)
        : Png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning)),
          Info(Png != nullptr ? png_create_info_struct(Png) : nullptr)
    {
        if (Info == nullptr) {
            png_destroy_write_struct(&Png, nullptr);
            throw std::runtime_error("PNG encoding failed: out of memory");
        }
        png_set_write_fn(Png, &sink, OnWrite, OnFlush);
    }
    ~PngWriteStruct() { png_destroy_write_struct(&Png, &Info); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;

    png_structp Png;
    png_infop Info;
};

// Writes the whole file; false when libpng failed. No object that needs
// destroying lives in this frame, which libpng's error jumps back into.
bool WriteAll(png_structp png, png_infop info, const std::uint8_t* rgb, std::int32_t width,
              std::int32_t height, std::size_t stride, PngEncoder::Compression compression)
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The pixels are sRGB, as the window shows them.
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (compression == PngEncoder::Compression::Fast) {
        // The pictures are mostly flat colour: after the left-difference filter a
        // row is long runs of zeros, which run-length matching finds at once.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_strategy(png, Z_RLE);
        png_set_compression_level(png, 1);
    }
    png_write_info(png, info);
    for (std::int32_t y = 0; y < height; ++y) {
        png_write_row(png, rgb + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

std::string PngEncoder::Encode(const RasterImage& image, Compression compression)
{
    return Encode(image.Data(), image.Width(), image.Height(), image.Stride(), compression);
}

std::string PngEncoder::Encode(const std::uint8_t* rgb, std::int32_t width, std::int32_t height,
                               std::size_t stride, Compression compression)
{
    Sink sink;
    {
        const PngWriteStruct writer(sink);
        if (!WriteAll(writer.Png, writer.Info, rgb, width, height, stride, compression)) {
            throw std::runtime_error(std::string("PNG encoding failed: ") + sink.Reason);
        }
    }
    return std::move(sink.Bytes);
}

} // namespace pelloria
