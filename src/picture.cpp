// The picture: writes the laid-out path, its insets, marks, labels and
// legend as one SVG page.
#include "picture.hpp"
#include "animation.hpp"
#include "canvas.hpp"
#include "inset.hpp"
#include "layout.hpp"
#include "read_back.hpp"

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
                 "#000", fmt::format(R"svg(stroke-width="2" marker-end="{}")svg", tip_of("#000")));
    text(out, {x + 22, y}, "turn on the spot");
}

// The legend under the drawing, in a group of its own, so that it moves
// as one with the drawing's height.
void legend_markup(std::string& out, const picture_layout& l, const motion_plan_lines& plan)
{
    fmt::format_to(std::back_inserter(out),
                   R"svg(<g id="legend" transform="translate(0,{:.2f})">)svg"
                   "\n",
                   l.legend_top);
    for (std::size_t k = 0; k < l.legend.size(); ++k) {
        const legend_row& row = l.legend[k];
        if (row.key) {
            key_markup(out, l, row.baseline);
            continue;
        }
        if (row.swatch)
            path_element(out, fmt::format("M{:.2f},{:.2f} h22", margin - 4, row.baseline - 5),
                         colours[*row.swatch], line_style(plan[*row.swatch]));
        // The plan's lines stand beside their swatches, or where one would be.
        const double left = k < plan.size() ? margin + 30 : margin;
        for (std::size_t i = 0; i < row.lines.size(); ++i)
            text(out, {left, row.baseline + static_cast<double>(i) * legend_line}, row.lines[i]);
    }
    out += "</g>\n";
}

// The animation beyond the insets: the main view's robot, the pointer at
// the legend's rows and the clock in a row of its own below the legend.
void animation_markup(std::string& out, const picture_layout& l, const motion_plan_lines& plan,
                      const timetable& times)
{
    view_robot(out, l.main, l.traced, plan, {{true, true, true, true, true}, l.offsets, true},
               times, {});
    // The middle of each plan line's first row.
    per_line<double> rows{};
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = l.legend_top + l.legend[k].baseline - 5;
    legend_pointer(out, margin - 8, rows, times);
    plan_clock(out, {margin, l.height + 14}, plan, times);
}

void inset_animation(std::string& out, const inset& detail, std::size_t number,
                     const traced_plan& traced, const motion_plan_lines& plan,
                     const timetable& times)
{
    const view_shows shows = {shown_in_full(detail, traced), detail.offsets,
                              reaches(detail, {traced.poses[5].x, traced.poses[5].y})};
    view_robot(out, detail.shown, traced, plan, shows, times, inset_clip_id(number));
}

} // namespace

picture draw_plan(const motion_plan_lines& plan, std::optional<double> playing)
{
    // Read back once, for the legend; laying out decides nothing about it.
    const std::optional<picture_layout> l = lay_out(plan, read_population(plan));
    if (!l)
        return {{}, "the path is too large to draw"};
    const std::optional<timetable> times =
        playing ? std::optional(schedule(plan, *playing)) : std::nullopt;
    std::string svg;
    begin_svg(svg, l->width, times ? l->height + legend_line : l->height);
    if (playing)
        play_clock(svg, *playing);
    lines_markup(svg, *l, plan);
    for (std::size_t i = 0; i < l->insets.size(); ++i) {
        draw_inset(svg, l->main, l->insets[i], i, l->traced, plan, l->inset_bars[i]);
        if (times)
            inset_animation(svg, l->insets[i], i, l->traced, plan, *times);
    }
    marks_markup(svg, *l);
    legend_markup(svg, *l, plan);
    if (times)
        animation_markup(svg, *l, plan, *times);
    svg += "</svg>\n";
    return {svg, {}};
}
