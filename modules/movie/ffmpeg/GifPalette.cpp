// SPDX-License-Identifier: MIT
#include "modules/movie/ffmpeg/GifPalette.h"

#include <cstring>
#include <limits>

namespace pelloria {

namespace {

// Turns RGB pictures into palette indices while building one palette for all of them. Map packs
// each pixel into a word and asks IndexOf, which tries the Known cache, then a free entry, and at
// last Nearest. Known may be emptied only once the palette is full, because until then it is what
// stops a colour from taking a second entry.
int Channel(std::uint32_t colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xffu);
}

} // namespace

void GifPalette::Map(const std::uint8_t* pixels, int stride, int width, int height,
                     std::uint8_t* indices, int indexStride)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = indices + static_cast<std::ptrdiff_t>(y) * indexStride;
        std::uint32_t previous = 0;
        std::uint8_t previousIndex = 0;
        bool havePrevious = false;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 3;
            // Pure red, bytes 255, 0, 0, becomes 0xffff0000.
            const std::uint32_t colour = 0xff000000u | std::uint32_t{pixel[0]} << 16 |
                                         std::uint32_t{pixel[1]} << 8 | pixel[2];
            // A run of one colour reuses the last index and skips the hash lookup.
            if (!havePrevious || colour != previous) {
                previous = colour;
                previousIndex = IndexOf(colour);
                havePrevious = true;
            }
            out[x] = previousIndex;
        }
    }
}

std::uint8_t GifPalette::IndexOf(std::uint32_t colour)
{
    const auto found = Known.find(colour);
    if (found != Known.end()) {
        return found->second;
    }
    std::uint8_t index = 0;
    if (Count < SIZE) {
        index = static_cast<std::uint8_t>(Count);
        Entries[static_cast<std::size_t>(Count++)] = colour;
    } else {
        index = Nearest(colour);
        // Bounds the cache's memory. Putting the palette's own colours back spares them a search,
        // which would find them at distance 0 anyway.
        if (Known.size() >= CACHE_LIMIT) {
            Known.clear();
            for (int i = 0; i < SIZE; ++i) {
                Known.emplace(Entries[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(i));
            }
        }
    }
    Known.emplace(colour, index);
    return index;
}

std::uint8_t GifPalette::Nearest(std::uint32_t colour) const
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < Count; ++i) {
        const std::uint32_t entry = Entries[static_cast<std::size_t>(i)];
        int distance = 0;
        // Sums the squared differences of red, green and blue; the largest sum, 3 * 255 * 255 =
        // 195075, fits an int. On a tie the lower index stays.
        for (const int shift : {16, 8, 0}) {
            const int d = Channel(colour, shift) - Channel(entry, shift);
            distance += d * d;
        }
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace pelloria
