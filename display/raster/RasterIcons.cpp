// SPDX-License-Identifier: MIT
#include "display/raster/RasterIcons.h"

#include "display/CreaturePictures.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelloria {

namespace {

// Parses the creature pictures from XPM text into RGB pixels and runs of opaque columns, and looks
// them up by id. The constructor passes each source through Read, which takes the header apart
// with Number, the palette with Colour, and then the pixel rows. Number consumes what it parses
// from the view it is given, so successive calls yield successive header fields. Text outside the
// expected form throws std::logic_error, so a malformed picture stops the whole set from being
// built.
std::int32_t Number(std::string_view& text)
{
    // std::from_chars does not skip leading blanks itself.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) {
        throw std::logic_error("an XPM header is not four numbers");
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// "None" or "#RRGGBB", the only colours the pictures use.
std::optional<std::uint32_t> Colour(std::string_view spec)
{
    if (spec == "None") {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // The length is tested first, so the seven characters exist before they are read. Parsing must
    // also stop exactly at the end: "#12G456" stops at the G and is refused.
    if (spec.size() != 7 || spec.front() != '#' ||
        std::from_chars(spec.data() + 1, spec.data() + 7, value, 16).ptr != spec.data() + 7) {
        throw std::logic_error("an XPM colour is neither None nor #RRGGBB: " + std::string(spec));
    }
    return value;
}

// The subset of XPM the pictures are written in: one character a pixel and
// colours of the "c" key.
RasterIcons::Picture Read(IconId id, const char* const* xpm)
{
    std::string_view header = xpm[0];
    const std::int32_t width = Number(header);
    const std::int32_t height = Number(header);
    const std::int32_t colours = Number(header);
    const std::int32_t perPixel = Number(header);
    if (width != RasterIcons::Size || height != RasterIcons::Size || perPixel != 1) {
        throw std::logic_error("a creature picture is not 32 x 32 with one character a pixel");
    }
    std::array<std::optional<std::uint32_t>, 256> palette{};
    // An empty palette entry alone could mean either None or a character that was never declared;
    // this array tells the two apart.
    std::array<bool, 256> known{};
    for (std::int32_t i = 0; i < colours; ++i) {
        const std::string_view line = xpm[1 + i];
        if (line.size() < 5 || line.substr(1, 3) != " c ") {
            throw std::logic_error("an XPM colour line is not of the form \"x c colour\"");
        }
        // Plain char may be signed, and a character above 127 would then give a negative index.
        const auto key = static_cast<unsigned char>(line[0]);
        palette[key] = Colour(line.substr(4));
        known[key] = true;
    }

    RasterIcons::Picture picture{id, {}, {}};
    for (std::int32_t y = 0; y < RasterIcons::Size; ++y) {
        const char* row = xpm[1 + colours + y];
        if (std::strlen(row) != RasterIcons::Size) {
            throw std::logic_error("an XPM row is not 32 pixels long");
        }
        for (std::int32_t x = 0; x < RasterIcons::Size; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (!known[key]) {
                throw std::logic_error("an XPM pixel has no colour");
            }
            // Transparent pixels keep their zero bytes and belong to no run, so they are told from
            // opaque black only by Opaque.
            if (!palette[key]) {
                continue;
            }
            const std::uint32_t rgb = *palette[key];
            std::uint8_t* p =
                &picture.Pixels[static_cast<std::size_t>(y * RasterIcons::Size + x) * 3];
            p[0] = static_cast<std::uint8_t>(rgb >> 16);
            p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb);
            // Opaque pixels at columns 3, 4 and 5 of a row grow one run from [3, 4) to [3, 6). The
            // row is compared as well, because a run that ended at column 5 of an earlier row must
            // not absorb a pixel at column 5 of this one.
            if (!picture.Opaque.empty() && picture.Opaque.back().Row == y &&
                picture.Opaque.back().End == x) {
                ++picture.Opaque.back().End;
            } else {
                picture.Opaque.push_back({y, x, x + 1});
            }
        }
    }
    return picture;
}

} // namespace

RasterIcons::RasterIcons()
{
    for (const CreaturePicture& source : CreaturePictures()) {
        Pictures.push_back(Read(source.Id, source.Xpm));
    }
}

const RasterIcons& RasterIcons::Instance()
{
    // The language runs this initialization once even when threads arrive together. If the
    // constructor throws, the next call tries again.
    static const RasterIcons icons;
    return icons;
}

const RasterIcons::Picture* RasterIcons::Find(IconId id) const
{
    for (const Picture& picture : Pictures) {
        if (picture.Id == id) {
            // The pointer stays valid as long as this object, since Pictures is not changed after
            // construction.
            return &picture;
        }
    }
    return nullptr;
}

} // namespace pelloria
