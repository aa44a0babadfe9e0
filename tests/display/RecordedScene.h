// SPDX-License-Identifier: MIT
#pragma once

#include "RecordingSurface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pelloria::test {

// What a recorded paint shows, read from its calls: the strokes of each pen, the
// pictures and the texts. A stroke is "x0,y0>x1,y1" from the current position to
// the LineTo's point; a pen is "r,g,b", or "initial" for the surface's own. Each
// element keeps the number of the call that drew it, for the tests whose point is
// what is drawn over what.
class RecordedScene {
public:
    struct Element {
        std::string Pen;
        std::string What;
        std::size_t Call;
    };

    explicit RecordedScene(const std::vector<RecordingSurface::Call>& calls, Point start)
    {
        using Op = RecordingSurface::Op;
        std::string pen = "initial";
        Point at = start;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            const RecordingSurface::Call& call = calls[k];
            const std::string point = std::to_string(call.X) + "," + std::to_string(call.Y);
            switch (call.Kind) {
            case Op::SelectPen:
                pen = call.PenSelected == nullptr
                          ? "initial"
                          : std::to_string(call.PenSelected->Red) + "," +
                                std::to_string(call.PenSelected->Green) + "," +
                                std::to_string(call.PenSelected->Blue);
                break;
            case Op::MoveTo:
                at = {call.X, call.Y};
                break;
            case Op::LineTo:
                Strokes.push_back(
                    {pen, std::to_string(at.X) + "," + std::to_string(at.Y) + ">" + point, k});
                at = {call.X, call.Y};
                break;
            case Op::DrawIcon:
                Icons.push_back({pen, point + " " + std::to_string(call.Icon), k});
                break;
            case Op::TextOut:
                Texts.push_back({pen, point + " [" + call.Text + "]", k});
                break;
            }
        }
    }

    // The strokes of one pen, in no order.
    std::multiset<std::string> StrokesOf(const std::string& pen) const
    {
        std::multiset<std::string> strokes;
        for (const Element& stroke : Strokes) {
            if (stroke.Pen == pen) {
                strokes.insert(stroke.What);
            }
        }
        return strokes;
    }

    // The pictures outside the legend, in the order drawn: a later one covers an
    // earlier one.
    std::vector<std::string> CreatureIcons() const
    {
        std::vector<std::string> icons;
        for (const Element& icon : Icons) {
            if (!IsLegend(icon.What)) {
                icons.push_back(icon.What);
            }
        }
        return icons;
    }

    std::vector<std::string> LegendIcons() const
    {
        std::vector<std::string> icons;
        for (const Element& icon : Icons) {
            if (IsLegend(icon.What)) {
                icons.push_back(icon.What);
            }
        }
        return icons;
    }

    // Every text, "x,y [text]", in no order.
    std::multiset<std::string> AllTexts() const
    {
        std::multiset<std::string> texts;
        for (const Element& text : Texts) {
            texts.insert(text.What);
        }
        return texts;
    }

    // The text written at (x, y), "" when none; "<twice>" when more than one.
    std::string TextAt(std::int32_t x, std::int32_t y) const
    {
        const std::string prefix = std::to_string(x) + "," + std::to_string(y) + " [";
        std::string found;
        int count = 0;
        for (const Element& text : Texts) {
            if (text.What.rfind(prefix, 0) == 0) {
                found = text.What.substr(prefix.size(), text.What.size() - prefix.size() - 1);
                ++count;
            }
        }
        return count > 1 ? "<twice>" : found;
    }

    // The calls that drew the strokes of `pen`, first and last; {0, 0} when none.
    std::pair<std::size_t, std::size_t> CallsOf(const std::string& pen) const
    {
        std::vector<std::size_t> numbers;
        for (const Element& stroke : Strokes) {
            if (stroke.Pen == pen) {
                numbers.push_back(stroke.Call);
            }
        }
        if (numbers.empty()) {
            return {0, 0};
        }
        return {numbers.front(), numbers.back()};
    }

    // The call that drew the stroke or picture `what`; SIZE_MAX when none did.
    std::size_t CallOf(const std::string& what) const
    {
        for (const std::vector<Element>* elements : {&Strokes, &Icons}) {
            for (const Element& element : *elements) {
                if (element.What == what) {
                    return element.Call;
                }
            }
        }
        return SIZE_MAX;
    }

    std::vector<Element> Strokes;
    std::vector<Element> Icons;
    std::vector<Element> Texts;

private:
    // The three legend pictures stand at fixed places in the row above the arena.
    static bool IsLegend(const std::string& icon)
    {
        static const std::set<std::string> places = {"30,120", "100,120", "170,120"};
        return places.count(icon.substr(0, icon.find(' '))) > 0;
    }
};

} // namespace pelloria::test
