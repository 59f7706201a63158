// SVG writing: the head, paths, words, arrows, marks and scale bars.
#include "svg_markup.hpp"
#include "palette.hpp"

#include <fmt/format.h>

#include <array>
#include <iterator>

namespace {

constexpr std::string_view svg_head =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif" font-size="{2}">
<title>Path of a motion plan</title>
<defs>
)";

// Drawn at a quarter of a 2-pixel stroke's width per unit: a 10-pixel
// head, pointed well past the line it ends.
constexpr std::string_view marker =
    R"(<marker id="tip-{0}" viewBox="0 0 10 10" refX="8" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#{0}"/></marker>)"
    "\n";

constexpr std::string_view dash = R"( stroke-dasharray="9 6")";

} // namespace

void begin_svg(std::string& out, double width, double height)
{
    fmt::format_to(std::back_inserter(out), svg_head, width, height, font_size);
    for (const char* colour : colours)
        fmt::format_to(std::back_inserter(out), marker, colour + 1);
    fmt::format_to(std::back_inserter(out), marker, std::string_view(ink).substr(1));
    out += "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
}

std::string tip_of(std::string_view colour)
{
    return fmt::format("url(#tip-{})", colour.substr(1));
}

std::string stroke_data(const stroke& s)
{
    std::string data = fmt::format("M{}", s.from);
    for (const stroke_piece& piece : s.pieces)
        if (piece.radius == 0)
            fmt::format_to(std::back_inserter(data), " L{}", piece.to);
        else
            fmt::format_to(std::back_inserter(data), " A{0:.2f},{0:.2f} 0 0 {1:d} {2}",
                           piece.radius, piece.clockwise, piece.to);
    return data;
}

void path_element(std::string& out, std::string_view data, const char* colour,
                  std::string_view style)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<path d="{}" fill="none" stroke="{}" {}/>)"
                   "\n",
                   data, colour, style);
}

void text(std::string& out, point at, std::string_view words, std::string_view anchor)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<text x="{:.2f}" y="{:.2f}" text-anchor="{}">{}</text>)"
                   "\n",
                   at.x, at.y, anchor, words);
}

std::string line_style(double width, bool dashed)
{
    return fmt::format(R"(stroke-width="{}" stroke-linecap="round"{})", width, dashed ? dash : "");
}

void stroke_element(std::string& out, const line_stroke& s)
{
    // The class says what the stroke is, to a reader of the markup and to
    // a style sheet that would show one kind alone.
    static constexpr std::array<std::string_view, 3> roles = {"line", "connector", "neighbour"};
    const std::string style = fmt::format(R"({} class="{}")", line_style(s.width, s.dashed),
                                          roles[static_cast<std::size_t>(s.role)]);
    path_element(out, stroke_data(s.path), s.colour, style);
}

void arrow(std::string& out, point from, point to, const char* colour, double width)
{
    const std::string style =
        fmt::format(R"(stroke-width="{}" marker-end="{}")", width, tip_of(colour));
    path_element(out, fmt::format("M{} L{}", from, to), colour, style);
}

// Hollow, so that the lines that start under it show through.
void ring_element(std::string& out, const ring_mark& ring)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<circle cx="{:.2f}" cy="{:.2f}" r="{:.4g}" fill="none" stroke="{}" )"
                   R"(stroke-width="{}"/>)"
                   "\n",
                   ring.at.x, ring.at.y, ring.radius, ink, ring.width);
}

void dot_element(std::string& out, const dot_mark& dot)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<circle cx="{:.2f}" cy="{:.2f}" r="{}" fill="{}"/>)"
                   "\n",
                   dot.at.x, dot.at.y, dot.radius, ink);
}

void leader_element(std::string& out, const leader& l)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<path d="M{} L{}" fill="none" stroke="{}" stroke-width="1"{}/>)"
                   "\n",
                   l.from, l.to, grey, l.dashed ? R"( stroke-dasharray="3 3")" : "");
}

void scale_bar(std::string& out, const scale_mark& bar)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<path d="M{:.2f},{:.2f} v5 h{:.2f} v-5" fill="none" stroke="{}" )"
                   R"(stroke-width="1.5"/>)"
                   "\n",
                   bar.left.x, bar.left.y - 5, bar.pixels, ink);
    text(out, {bar.left.x + bar.pixels / 2, bar.left.y - 8}, bar.words, "middle");
}
