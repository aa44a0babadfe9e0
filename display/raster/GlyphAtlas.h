// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// The drawing surface's text font as whole-pixel pictures, rendered at build time
// by the Qt surface itself. A line of text is a background box, BoxHeight rows from
// BoxTop below the text's y and as wide as the advances together, with each
// character's ink laid on it afterwards.
struct GlyphAtlas {
    struct Glyph {
        std::int32_t Advance;
        // The ink's rectangle, relative to the top-left corner of the character's cell.
        std::int32_t Left;
        std::int32_t Top;
        std::int32_t Width;
        std::int32_t Height;
        // Where the ink's coverage starts in Coverage, row after row.
        std::int32_t Offset;
    };

    // Glyphs[c - First] for every character c from First to Last.
    char First;
    char Last;
    std::int32_t BoxTop;
    std::int32_t BoxHeight;
    const Glyph* Glyphs;
    // 255 where a pixel is ink, 0 where it is not: the font is drawn without
    // antialiasing, so there is no partial coverage to blend.
    const std::uint8_t* Coverage;

    const Glyph* Find(char c) const
    {
        return c >= First && c <= Last ? &Glyphs[c - First] : nullptr;
    }
};

// Defined by the generated source.
const GlyphAtlas& SurfaceGlyphs();

} // namespace pelloria
