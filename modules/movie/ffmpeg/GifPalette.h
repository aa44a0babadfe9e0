// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

namespace pelloria {

// A GIF palette made from the frames themselves. Each colour not seen before
// takes the next free entry, so frames with at most 256 colours in all (the
// painter uses a handful) keep their exact colours; once the palette is full, a
// new colour maps to the nearest entry. Earlier entries never change, so indices
// already written stay valid.
class GifPalette {
public:
    static constexpr int SIZE = 256;

    // Maps a picture of RGB pixels, three bytes each, to palette indices, growing
    // the palette.
    void Map(const std::uint8_t* pixels, int stride, int width, int height, std::uint8_t* indices,
             int indexStride);

    // 0xffRRGGBB per entry; unused entries are black.
    const std::array<std::uint32_t, SIZE>& Colours() const { return Entries; }
    int Used() const { return Count; }

private:
    std::uint8_t IndexOf(std::uint32_t colour);
    std::uint8_t Nearest(std::uint32_t colour) const;

    static constexpr std::size_t CACHE_LIMIT = 1 << 16;

    std::array<std::uint32_t, SIZE> Entries{};
    int Count = 0;
    std::unordered_map<std::uint32_t, std::uint8_t> Known;
};

} // namespace pelloria
