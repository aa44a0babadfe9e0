// SPDX-License-Identifier: MIT
#pragma once

#include "display/ScreenSurface.h"

#include <string>
#include <vector>

namespace pelloria {

// Logs every call with its arguments, in order, for tests. Pens are logged by
// value; a pen of nullptr is logged as the surface's own initial pen. A paint
// begun on it replaces the log with that paint's calls and keeps its region.
class RecordingSurface final : public ScreenSurface {
public:
    enum class Op { SelectPen, MoveTo, LineTo, DrawIcon, TextOut };

    struct Call {
        Op Kind;
        std::int32_t X = 0;
        std::int32_t Y = 0;
        IconId Icon = 0;
        std::string Text;
        const Pen* PenSelected = nullptr;
    };

    explicit RecordingSurface(Point start = {0, 0}) : Position(start) {}

    void BeginPaint(const ScreenRegion& region) override
    {
        Calls.clear();
        Position = {0, 0};
        Region = region;
        ++Paints;
    }
    Point CurrentPosition() const override { return Position; }
    const Pen* SelectPen(const Pen* pen) override
    {
        Calls.push_back({Op::SelectPen, 0, 0, 0, {}, pen});
        const Pen* previous = Selected;
        Selected = pen;
        return previous;
    }
    void MoveTo(std::int32_t x, std::int32_t y) override
    {
        Calls.push_back({Op::MoveTo, x, y, 0, {}, nullptr});
        Position = {x, y};
    }
    void LineTo(std::int32_t x, std::int32_t y) override
    {
        Calls.push_back({Op::LineTo, x, y, 0, {}, nullptr});
        Position = {x, y};
    }
    void DrawIcon(std::int32_t x, std::int32_t y, IconId icon) override
    {
        Calls.push_back({Op::DrawIcon, x, y, icon, {}, nullptr});
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        Calls.push_back({Op::TextOut, x, y, 0, std::string(text), nullptr});
    }

    const Pen* SelectedPen() const { return Selected; }

    std::vector<Call> Calls;
    ScreenRegion Region;
    std::int64_t Paints = 0;

private:
    Point Position;
    const Pen* Selected = nullptr;
};

} // namespace pelloria
