// The picture: writes the laid-out path, its insets, marks, labels and
// legend as one SVG page.
#include "picture.hpp"
#include "canvas.hpp"
#include "layout.hpp"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <string_view>

namespace {

void glyph_element(std::string& out, const turn_glyph& g, const char* colour)
{
    const double end = g.from_heading + g.shown;
    const point from = {g.spot.x + g.radius * std::cos(g.from_heading),
                        g.spot.y - g.radius * std::sin(g.from_heading)};
    const point to = {g.spot.x + g.radius * std::cos(end), g.spot.y - g.radius * std::sin(end)};
    const std::string style = fmt::format(R"(stroke-width="2.5" marker-end="{}")", tip_of(colour));
    path_element(out,
                 fmt::format("M{0} A{2:.2f},{2:.2f} 0 {3:d} {4:d} {1}", from, to, g.radius,
                             std::fabs(g.shown) > std::numbers::pi, g.shown < 0),
                 colour, style);
}

void lines_markup(std::string& out, const picture_layout& l, const motion_plan_lines& plan)
{
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (!l.traced.pieces[i].empty())
            line_element(out, l.main, l.traced.pieces[i], plan[i], colours[i], l.offsets[i]);
}

void labels_markup(std::string& out, const picture_layout& l)
{
    for (const placed_label& label : l.labels) {
        if (label.leader_from) {
            // From the mark's edge to the label's nearest side.
            const point to = {label.at.x, label.at.y < label.leader_from->y ? label.bounds.bottom
                                                                            : label.bounds.top};
            fmt::format_to(std::back_inserter(out),
                           R"(<path d="M{} L{}" fill="none" stroke="#888" stroke-width="1"/>)"
                           "\n",
                           *label.leader_from, to);
        }
        text(out, label.at, label.words, "middle");
    }
}

void marks_markup(std::string& out, const picture_layout& l)
{
    for (const turn_glyph& g : l.glyphs)
        glyph_element(out, g, colours[g.line]);
    arrow(out, l.arrow_from, l.arrow_to, "#000", 2);
    start_mark(out, l.start, l.start_radius, 2);
    end_mark(out, l.end, 5);
    labels_markup(out, l);
    if (l.bar)
        scale_bar(out, l.bar->left, l.bar->pixels, l.bar->words);
}

// The key to the marks: each drawn small, then named.
void key_markup(std::string& out, const picture_layout& l, double y)
{
    double x = margin + 8;
    start_mark(out, {x, y - 5}, 5, 2);
    text(out, {x + 12, y}, "start");
    x += 70;
    end_mark(out, {x, y - 5}, 4);
    text(out, {x + 12, y}, "end");
    x += 60;
    arrow(out, {x - 6, y - 5}, {x + 18, y - 5}, "#000", 2);
    text(out, {x + 26, y}, "final heading");
    if (l.glyphs.empty())
        return;
    x += 135;
    path_element(out, fmt::format("M{} A7,7 0 1 0 {}", point{x + 7, y - 5}, point{x, y - 12}),
                 "#000", R"svg(stroke-width="2" marker-end="url(#tip-000)")svg");
    text(out, {x + 16, y}, "turn on the spot");
}

// The legend under the drawing, in a group of its own, so that it moves
// as one with the drawing's height.
void legend_markup(std::string& out, const picture_layout& l, const motion_plan_lines& plan)
{
    fmt::format_to(std::back_inserter(out),
                   R"svg(<g id="legend" transform="translate(0,{:.2f})">)svg"
                   "\n",
                   l.legend_top);
    double y = 0;
    for (std::size_t k = 0; k < l.legend.size(); ++k) {
        const legend_row& row = l.legend[k];
        y += legend_line;
        if (row.key) {
            key_markup(out, l, y);
            continue;
        }
        if (row.swatch)
            path_element(out, fmt::format("M{:.2f},{:.2f} h22", margin - 4, y - 5),
                         colours[*row.swatch], line_style(plan[*row.swatch]));
        // The plan's lines stand beside their swatches, or where one would be.
        const double left = k < plan.size() ? margin + 30 : margin;
        for (std::size_t i = 0; i < row.lines.size(); ++i)
            text(out, {left, y += i > 0 ? legend_line : 0}, row.lines[i]);
    }
    out += "</g>\n";
}

} // namespace

picture draw_plan(const motion_plan_lines& plan)
{
    const std::optional<picture_layout> l = lay_out(plan);
    if (!l)
        return {{}, "the path is too large to draw"};
    std::string svg;
    begin_svg(svg, l->width, l->height);
    lines_markup(svg, *l, plan);
    for (std::size_t i = 0; i < l->insets.size(); ++i)
        draw_inset(svg, l->main, l->insets[i], i, l->traced, plan, l->inset_bars[i]);
    marks_markup(svg, *l);
    legend_markup(svg, *l, plan);
    svg += "</svg>\n";
    return {svg, {}};
}
