// SVG writing: the head, paths, words, arrows, marks and scale bars.
#include "svg_markup.hpp"
#include "glyph_table.hpp"
#include "lettering.hpp"
#include "palette.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view svg_head =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">
<title>Path of a motion plan</title>
<desc>{2}</desc>
<defs>
)";

// Text as XML holds it in an element or an attribute: the program's words
// have none of these characters today, but a picture must stay a document
// whatever they say.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text)
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

// How a word's glyph is referred to, and how its outline is named.
constexpr std::string_view glyph_reference = "href=\"#g";

// Which glyphs the words in markup use: only words_element writes a
// reference to a glyph, so the markup says exactly which it needs.
std::vector<bool> glyphs_used(std::string_view markup)
{
    std::vector<bool> used(outline_glyphs().size());
    for (std::size_t at = markup.find(glyph_reference); at != std::string_view::npos;
         at = markup.find(glyph_reference, at + 1)) {
        const char* digits = markup.data() + at + glyph_reference.size();
        std::size_t glyph = 0;
        const std::from_chars_result read =
            std::from_chars(digits, markup.data() + markup.size(), glyph);
        if (read.ec == std::errc() && glyph < used.size())
            used[glyph] = true;
    }
    return used;
}

// Each outline in font units, y up, scaled once here to the font's size.
void glyph_outlines(std::string& out, std::string_view body)
{
    const std::vector<bool> used = glyphs_used(body);
    for (std::size_t i = 0; i < used.size(); ++i)
        if (used[i])
            fmt::format_to(std::back_inserter(out),
                           R"svg(<path id="g{}" transform="scale({},{})" d="{}"/>)svg"
                           "\n",
                           i, pixels_per_unit(), -pixels_per_unit(), outline_glyphs()[i].outline);
}

// The arrowhead, in units of half the stroke's width: the marker's size
// is counted in strokes' widths.
constexpr std::string_view marker =
    R"(<marker id="tip-{0}" viewBox="0 0 {1} {2}" refX="{3}" refY="{4}" markerWidth="{5}" markerHeight="{6}" orient="auto"><path d="M0,0 L{1},{4} L0,{2} z" fill="#{0}"/></marker>)"
    "\n";

void marker_element(std::string& out, std::string_view colour)
{
    fmt::format_to(std::back_inserter(out), marker, colour, head_units_long, head_units_wide,
                   head_units_long - head_units_past, head_units_wide / 2, head_units_long / 2,
                   head_units_wide / 2);
}

constexpr std::string_view dash = R"( stroke-dasharray="9 6")";

} // namespace

void begin_svg(std::string& out, double width, double height, std::string_view description,
               std::string_view body)
{
    fmt::format_to(std::back_inserter(out), svg_head, width, height, escaped(description));
    glyph_outlines(out, body);
    for (const char* colour : colours)
        marker_element(out, colour + 1);
    marker_element(out, std::string_view(ink).substr(1));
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

void words_element(std::string& out, point at, std::string_view words, anchored anchor,
                   std::string_view attributes, std::string_view inside)
{
    const double left = anchor == anchored::middle ? at.x - words_width(words) / 2 : at.x;
    fmt::format_to(std::back_inserter(out),
                   R"svg(<g aria-label="{}" transform="translate({:.2f},{:.2f})"{}>)svg",
                   escaped(words), left, at.y, attributes);
    // A blank has no outline, only its advance.
    for (const placed_glyph& g : glyphs_along(words))
        if (*outline_glyphs()[g.glyph].outline != '\0') {
            fmt::format_to(std::back_inserter(out), R"(<use {}{}")", glyph_reference, g.glyph);
            out += g.x == 0 ? "/>" : fmt::format(R"( x="{:.2f}"/>)", g.x);
        }
    out += inside;
    out += "</g>\n";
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
    words_element(out, bar.words_at, bar.words, anchored::middle);
}
