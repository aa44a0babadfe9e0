// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pelloria {

// An SVG picture written as text for a page to hold inline: coordinates to a
// tenth of a unit, and every look (colour, stroke, font) left to the page's style
// sheet by class, so that a chart stays a few kilobytes.
class SvgCanvas {
public:
    // The size of the charts' text in pixels, which the style sheet sets and the
    // layout's estimate of text widths assumes.
    static constexpr double FONT_SIZE = 13;

    enum class Anchor { Start, Middle, End };

    // `kind` becomes the picture's class beside "chart"; `label` its accessible name.
    SvgCanvas(double width, double height, std::string_view kind, std::string_view label);

    void Rect(double x, double y, double width, double height, std::string_view type);
    void Line(double x1, double y1, double x2, double y2, std::string_view type);
    // `data` is a path's d attribute, as Move and To write it.
    void Path(const std::string& data, std::string_view type);
    void Text(double x, double y, std::string_view text, Anchor anchor = Anchor::Start,
              std::string_view type = {});

    // The picture, closed.
    std::string Svg() const { return Out + "</svg>\n"; }
    // A chart as a page holds it inline: from its <svg> on, without the XML
    // prologue a file of its own carries; empty for text with no <svg>.
    static std::string Inline(const std::string& svg);

    // A coordinate to a tenth: "12", "12.5", "-3.1".
    static std::string Number(double value);
    static std::string Move(double x, double y) { return 'M' + Number(x) + ' ' + Number(y); }
    static std::string To(double x, double y) { return 'L' + Number(x) + ' ' + Number(y); }
    // A width that `text` does not exceed in any ordinary sans-serif face at
    // FONT_SIZE: wide letters count more, so that a name is never cut.
    static double TextWidth(std::string_view text);

private:
    std::string Out;
};

} // namespace pelloria
