// SPDX-License-Identifier: MIT
#include "analysis/SvgCanvas.h"

#include "analysis/HtmlText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace pelloria {

namespace {

// Writes SVG markup by appending to one string, which the constructor opens with the svg tag.
// Svg() closes a copy, so drawing can go on afterwards. Elements are painted in the order of the
// calls, later ones on top. Labels and text pass through HtmlText, while class names and path data
// are written as given and so must not hold a quote.
std::string TypeAttribute(std::string_view type)
{
    return type.empty() ? std::string() : " class=\"" + std::string(type) + '"';
}

} // namespace

SvgCanvas::SvgCanvas(double width, double height, std::string_view kind, std::string_view label)
{
    // Rounded up so that a fractional edge stays inside the picture: 100.2 becomes 101. The size
    // equals the viewBox, so one unit is one pixel.
    const std::string w = Number(std::ceil(width));
    const std::string h = Number(std::ceil(height));
    Out = "<svg class=\"chart " + std::string(kind) + "\" viewBox=\"0 0 " + w + ' ' + h +
          "\" width=\"" + w + "\" height=\"" + h + "\" role=\"img\" aria-label=\"" +
          HtmlText(label) + "\">\n";
}

void SvgCanvas::Rect(double x, double y, double width, double height, std::string_view type)
{
    Out += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
           "\" height=\"" + Number(height) + '"' + TypeAttribute(type) + "/>\n";
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, std::string_view type)
{
    Path(Move(x1, y1) + To(x2, y2), type);
}

void SvgCanvas::Path(const std::string& data, std::string_view type)
{
    if (!data.empty()) {
        Out += "<path d=\"" + data + '"' + TypeAttribute(type) + "/>\n";
    }
}

void SvgCanvas::Text(double x, double y, std::string_view text, Anchor anchor,
                     std::string_view type)
{
    // Indexed by Anchor's value, so the order must follow the enum. Start is SVG's default and
    // needs no attribute.
    static constexpr std::array<std::string_view, 3> Anchors{"", " text-anchor=\"middle\"",
                                                             " text-anchor=\"end\""};
    Out += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + '"' +
           std::string(Anchors[static_cast<std::size_t>(anchor)]) + TypeAttribute(type) + '>' +
           HtmlText(text) + "</text>\n";
}

std::string SvgCanvas::Inline(const std::string& svg)
{
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? std::string() : svg.substr(start) + '\n';
}

std::string SvgCanvas::Number(double value)
{
    // 12.34 becomes 123 tenths and "12.3"; 12.04 becomes 120 and "12". A value such as -0.04
    // rounds to negative zero, which the test for 0 keeps from being written as "-0".
    const double tenths = std::round(value * 10);
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), tenths == 0 ? 0.0 : tenths / 10,
                      std::chars_format::fixed, std::fmod(tenths, 10) == 0 ? 0 : 1);
    return {text.data(), written.ptr};
}

double SvgCanvas::TextWidth(std::string_view text)
{
    // In em: the widest faces' capitals and m, w reach 0.9 to 1, their other
    // letters, digits and signs 0.64 (DejaVu Sans's digits), a Greek letter in
    // italics 0.7.
    double ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {
            continue; // a UTF-8 continuation byte: its character is counted once
        }
        // "mu" comes to 1.0 + 0.68 = 1.68 em, or 21.84 pixels; a two-byte Greek letter counts
        // once, at 0.8, through its lead byte.
        if (c == 'm' || c == 'w' || c == 'M' || c == 'W') {
            ems += 1.0;
        } else if ((c >= 'A' && c <= 'Z') || c >= 0x80) {
            ems += 0.8;
        } else {
            ems += 0.68;
        }
    }
    return ems * FONT_SIZE;
}

} // namespace pelloria
