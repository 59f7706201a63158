// The page: a laid-out scene written as one SVG document, animated or not.
#include "page.hpp"
#include "animation.hpp"
#include "palette.hpp"
#include "svg_markup.hpp"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <string_view>

namespace {

point on_circle(point centre, double radius, double heading)
{
    return {centre.x + radius * std::cos(heading), centre.y - radius * std::sin(heading)};
}

void glyph_element(std::string& out, const turn_glyph& g)
{
    // A turn of a turn or more: a full circle inside the arrow of the rest.
    if (g.whole_turns)
        fmt::format_to(std::back_inserter(out),
                       R"(<circle cx="{:.2f}" cy="{:.2f}" r="{:.2f}" fill="none" stroke="{}" )"
                       R"(stroke-width="1.5"/>)"
                       "\n",
                       g.spot.x, g.spot.y, g.radius, g.colour);
    const double radius = arrow_radius(g.radius, g.whole_turns);
    const point from = on_circle(g.spot, radius, g.from_heading);
    const point to = on_circle(g.spot, radius, g.from_heading + g.shown);
    const std::string style =
        fmt::format(R"(stroke-width="{}" marker-end="{}")", glyph_stroke, tip_of(g.colour));
    path_element(out,
                 fmt::format("M{0} A{2:.2f},{2:.2f} 0 {3:d} {4:d} {1}", from, to, radius,
                             std::fabs(g.shown) > std::numbers::pi, g.shown < 0),
                 g.colour, style);
}

// A line's number: its digit in a white disc ringed in the line's colour.
void number_elements(std::string& out, const panel& v)
{
    for (const number_disc& n : v.numbers) {
        if (n.tie)
            leader_element(out, *n.tie);
        fmt::format_to(std::back_inserter(out),
                       R"(<circle cx="{0:.2f}" cy="{1:.2f}" r="{2}" fill="#fff" stroke="{3}" )"
                       R"(stroke-width="2"/>)"
                       "\n",
                       n.at.x, n.at.y, n.radius, n.colour);
        words_element(out, {n.at.x, n.at.y + 5}, fmt::format("{}", n.line + 1), anchored::middle,
                      R"( class="number")");
    }
}

// The words that name a view's marks, with their leaders.
void label_elements(std::string& out, const panel& v)
{
    for (const placed_label& label : v.labels) {
        if (label.tie)
            leader_element(out, *label.tie);
        words_element(out, label.at, label.words, anchored::middle);
    }
}

// A view's strokes, glyphs, ends and numbers, in drawing order.
void view_contents(std::string& out, const panel& v)
{
    for (const line_stroke& s : v.strokes)
        stroke_element(out, s);
    for (const turn_glyph& g : v.glyphs)
        glyph_element(out, g);
    if (v.start)
        ring_element(out, *v.start);
    if (v.end)
        dot_element(out, *v.end);
    number_elements(out, v);
}

// An inset: the locator, the frame, the path clipped to its view, and its
// name and scale bar in the strip below, where no line runs.
void inset_markup(std::string& out, const panel& v)
{
    const inset_frame& f = *v.inset;
    fmt::format_to(std::back_inserter(out),
                   R"(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}" fill="none" )"
                   R"(stroke="{}" stroke-width="1.5"/>)"
                   "\n",
                   f.locator.left, f.locator.top, f.locator.right - f.locator.left,
                   f.locator.bottom - f.locator.top, grey);
    leader_element(out, f.tie);
    const box& b = f.frame;
    fmt::format_to(std::back_inserter(out),
                   R"(<clipPath id="{0}"><rect x="{1:.2f}" y="{2:.2f}" width="{3:.2f}" )"
                   R"(height="{4:.2f}"/></clipPath>)"
                   "\n"
                   R"(<rect x="{1:.2f}" y="{2:.2f}" width="{3:.2f}" height="{5:.2f}" fill="#fff" )"
                   R"(stroke="{6}" stroke-width="1.5"/>)"
                   "\n"
                   R"svg(<g clip-path="url(#{0})">)svg"
                   "\n",
                   f.clip_id, b.left, b.top, b.right - b.left, f.view.bottom - b.top,
                   b.bottom - b.top, grey);
    view_contents(out, v);
    label_elements(out, v);
    fmt::format_to(std::back_inserter(out),
                   "</g>\n"
                   R"(<path d="M{:.2f},{:.2f} h{:.2f}" fill="none" stroke="{}"/>)"
                   "\n",
                   b.left, f.view.bottom, b.right - b.left, grey);
    words_element(out, f.name_at, inset_name);
    scale_bar(out, f.bar);
}

void marks_markup(std::string& out, const scene& s)
{
    const panel& main = s.panels.front();
    for (const turn_glyph& g : main.glyphs)
        glyph_element(out, g);
    arrow(out, s.arrow.from, s.arrow.to, ink, arrow_stroke);
    ring_element(out, *main.start);
    dot_element(out, *main.end);
    label_elements(out, main);
    if (s.bar)
        scale_bar(out, *s.bar);
    number_elements(out, main);
}

// The key to the marks: each drawn as the scene has it, then named.
void key_markup(std::string& out, const legend_key& key)
{
    ring_element(out, key.start);
    dot_element(out, key.end);
    arrow(out, key.heading_from, key.heading_to, ink, arrow_stroke);
    for (std::size_t k = 0; k < 3; ++k)
        words_element(out, key.names[k].at, key.names[k].words);
    if (!key.turn)
        return;
    const point c = *key.turn;
    const double r = key.turn_radius;
    // Three quarters of its circle, from the right round the bottom to the
    // top, where its arrowhead points right.
    path_element(out,
                 fmt::format("M{} A{},{} 0 1 0 {}", point{c.x + r, c.y}, r, r, point{c.x, c.y - r}),
                 ink, fmt::format(R"svg(stroke-width="2" marker-end="{}")svg", tip_of(ink)));
    words_element(out, key.names[3].at, key.names[3].words);
}

// The legend under the drawing, in a group of its own, so that it moves
// as one with the drawing's height.
void legend_markup(std::string& out, const scene& s)
{
    fmt::format_to(std::back_inserter(out),
                   R"svg(<g id="legend" transform="translate(0,{:.2f})">)svg"
                   "\n",
                   s.legend_top);
    for (const legend_row& row : s.legend) {
        if (row.key) {
            key_markup(out, *row.key);
            continue;
        }
        if (row.swatch)
            path_element(
                out,
                fmt::format("M{:.2f},{:.2f} h{}", row.swatch_at.x, row.swatch_at.y, swatch_length),
                row.colour, line_style(swatch_width, row.dashed));
        for (std::size_t i = 0; i < row.lines.size(); ++i)
            words_element(out, {row.left, row.baseline + static_cast<double>(i) * legend_line},
                          row.lines[i]);
    }
    out += "</g>\n";
}

// The animation beyond the insets: the main view's robot, the pointer at
// the legend's rows and the clock in a row of its own below the legend.
void animation_markup(std::string& out, const scene& s, const play_times& play)
{
    const timetable& times = play.times;
    view_robot(out, s.panels.front(), times);
    // The middle of each plan line's first row, where its swatch runs.
    per_line<double> rows{};
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k] = s.legend_top + s.legend[k].swatch_at.y;
    legend_pointer(out, s.legend_pointer_x, rows, times);
    plan_clock(out, s.clock_at, s.clock_time_at, play);
}

// What the picture shows, in words: its legend, a row to a line.
std::string description(const scene& s)
{
    std::string words = "The path that the plan drives, drawn to scale, and its legend:";
    for (const legend_row& row : s.legend) {
        words += '\n';
        if (row.key) {
            words += "Key:";
            const char* between = " ";
            for (const key_name& name : row.key->names) {
                words += between;
                words += name.words;
                between = ", ";
            }
            words += '.';
            continue;
        }
        for (std::size_t i = 0; i < row.lines.size(); ++i)
            words += (i == 0 ? "" : " ") + row.lines[i];
    }
    return words;
}

} // namespace

std::string page_svg(const scene& s)
{
    const std::optional<timetable> times = s.play ? std::optional(s.play->times) : std::nullopt;
    std::string body;
    if (s.play)
        play_clock(body, *s.play);
    for (const line_stroke& stroke : s.panels.front().strokes)
        stroke_element(body, stroke);
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        inset_markup(body, s.panels[k]);
        if (times)
            view_robot(body, s.panels[k], *times);
    }
    marks_markup(body, s);
    legend_markup(body, s);
    if (s.play)
        animation_markup(body, s, *s.play);
    std::string svg;
    begin_svg(svg, s.width, times ? s.playing_height : s.height, description(s), body);
    svg += body;
    svg += "</svg>\n";
    return svg;
}
