// SPDX-License-Identifier: MIT
#pragma once

#include "display/DrawingSurface.h"

namespace pelloria {

// Draws nothing. Painting a world onto it still ages its CBOWLs, which is what the
// headless runner needs to follow the window step for step.
class NullSurface final : public DrawingSurface {
public:
    Point CurrentPosition() const override { return Position; }
    const Pen* SelectPen(const Pen* pen) override
    {
        const Pen* previous = Selected;
        Selected = pen;
        return previous;
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { Position = {x, y}; }
    void LineTo(std::int32_t x, std::int32_t y) override { Position = {x, y}; }
    void DrawIcon(std::int32_t, std::int32_t, IconId) override {}
    void TextOut(std::int32_t, std::int32_t, std::string_view) override {}
    bool DrawsNothing() const override { return true; }

private:
    Point Position{0, 0};
    const Pen* Selected = nullptr;
};

} // namespace pelloria
