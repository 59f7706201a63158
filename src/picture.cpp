// The picture: lays out the traced path, its marks and labels, the inset
// and the caption on one SVG page.
#include "picture.hpp"
#include "animation.hpp"
#include "canvas.hpp"
#include "caption.hpp"
#include "geometry.hpp"
#include "inset.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr double caption_line = 22;
constexpr double height = drawing_height + 8 * caption_line;
constexpr double two_pi = 2 * std::numbers::pi;

// A turn on the spot: a curved arrow round the spot, from the heading it
// turns away from, stopping short of the heading arrow it turns to.
constexpr double glyph_radius = 18;

void turn_glyph(std::string& out, point spot, double heading, double angle, const char* colour)
{
    const double sign = angle < 0 ? -1 : 1;
    const double shown = sign * std::clamp(std::fabs(angle) - 0.4, 0.3, 0.9 * two_pi);
    const double start = normal_heading(heading);
    const point from = {spot.x + glyph_radius * std::cos(start),
                        spot.y - glyph_radius * std::sin(start)};
    const point to = {spot.x + glyph_radius * std::cos(start + shown),
                      spot.y - glyph_radius * std::sin(start + shown)};
    const std::string data =
        fmt::format("M{0} A{2:.2f},{2:.2f} 0 {3:d} {4:d} {1}", from, to, glyph_radius,
                    std::fabs(shown) > std::numbers::pi, shown < 0);
    path_element(out, data, colour, tipped);
}

void motions_markup(std::string& out, const view& v, const traced_plan& traced,
                    const motion_plan_lines& plan)
{
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (!traced.pieces[i].empty())
            line_element(out, v, traced.pieces[i], plan[i], colours[i]);
}

// A label's box on the picture: 14-pixel sans-serif letters are narrower
// than 0.62 of their size, and the text sits on its baseline.
box label_box(point at, std::string_view words)
{
    const double half = 0.31 * 14 * static_cast<double>(words.size());
    return {at.x - half, at.y - 12, at.x + half, at.y + 4};
}

bool fits_among(const box& candidate, const std::vector<box>& taken)
{
    if (candidate.left < 0 || candidate.right > canvas_width || candidate.top < 0 ||
        candidate.bottom > drawing_height)
        return false;
    return std::none_of(taken.begin(), taken.end(), [&candidate](const box& b) {
        return overlap(candidate, b);
    });
}

// Places a label near its mark, first in the preferred direction, then
// round it and further out, clear of every mark and label already placed.
void place_label(std::string& out, point mark, double preferred, std::string_view words,
                 std::vector<box>& taken)
{
    for (const double distance : {22.0, 34.0, 50.0, 70.0})
        for (int step = 0; step < 16; ++step) {
            const double side = step % 2 == 0 ? 1.0 : -1.0;
            const double turn = side * std::floor((step + 1) / 2.0) * two_pi / 16;
            const point at = {mark.x + distance * std::cos(preferred + turn),
                              mark.y + 5 + distance * std::sin(preferred + turn)};
            const box b = label_box(at, words);
            if (fits_among(b, taken)) {
                taken.push_back(b);
                text(out, at, words, "middle");
                return;
            }
        }
    // Nowhere clear: the caption still says where it starts.
}

void markers(std::string& out, const view& v, const traced_plan& traced,
             const plan_segment& spot_turn, std::vector<box>& taken)
{
    const pose& start = traced.poses[0];
    const pose& end = traced.poses[5];
    const point first = on_screen(v, {start.x, start.y});
    const point last = on_screen(v, {end.x, end.y});
    const double heading = normal_heading(end.heading);
    const point facing = {std::cos(heading), -std::sin(heading)};
    path_element(out,
                 fmt::format("M{} L{}", point{last.x + 9 * facing.x, last.y + 9 * facing.y},
                             point{last.x + 44 * facing.x, last.y + 44 * facing.y}),
                 "#000", tipped);
    taken.push_back({std::min(last.x, last.x + 48 * facing.x) - 4,
                     std::min(last.y, last.y + 48 * facing.y) - 4,
                     std::max(last.x, last.x + 48 * facing.x) + 4,
                     std::max(last.y, last.y + 48 * facing.y) + 4});
    if (!moves(spot_turn) && sweep(spot_turn) != 0) {
        turn_glyph(out, last, traced.poses[spot_turn_line].heading, sweep(spot_turn),
                   colours[spot_turn_line]);
        taken.push_back(around(last, glyph_radius + 4, glyph_radius + 4));
    }
    start_mark(out, first, 6, 2);
    end_mark(out, last, 5);
    taken.push_back(around(first, 8, 8));
    taken.push_back(around(last, 7, 7));
    // Labels go behind the robot, out of the way of its heading arrow.
    const double behind = std::atan2(-facing.y, -facing.x);
    if (std::hypot(first.x - last.x, first.y - last.y) < 40) {
        place_label(out, last, behind, "start and end", taken);
        return;
    }
    place_label(out, first, std::numbers::pi / 2, "start", taken);
    place_label(out, last, behind, "end", taken);
}

// The caption under the drawing: a swatch and a sentence per line, then
// the population.
void caption_markup(std::string& out, const caption_words& words)
{
    double y = drawing_height;
    for (std::size_t i = 0; i < words.lines.size(); ++i) {
        y += caption_line;
        fmt::format_to(std::back_inserter(out),
                       R"(<rect x="{:.2f}" y="{:.2f}" width="14" height="10" fill="{}"/>)"
                       "\n",
                       margin, y - 11, colours[i]);
        text(out, {margin + 22, y}, words.lines[i]);
    }
    y += 6;
    for (const std::string& sentence : words.population) {
        y += caption_line;
        text(out, {margin, y}, sentence);
    }
}

// The animation beyond the insets: the main view's robot, the pointer at
// the legend's rows and the clock in a row of its own below the caption.
void animation_markup(std::string& out, const view& v, const traced_plan& traced,
                      const motion_plan_lines& plan, const timetable& times)
{
    view_robot(out, v, traced, plan, {{true, true, true, true, true}, true}, times, std::nullopt,
               {});
    std::array<double, 5> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = drawing_height + static_cast<double>(i + 1) * caption_line - 6;
    legend_pointer(out, margin - 4, rows, times);
    plan_clock(out, {margin, height + 14}, plan, times);
}

void inset_animation(std::string& out, const inset& detail, const traced_plan& traced,
                     const motion_plan_lines& plan, const timetable& times)
{
    view_shows shows{{}, reaches(detail, {traced.poses[5].x, traced.poses[5].y})};
    for (std::size_t i = 0; i < plan.size(); ++i)
        shows.lines[i] = draws_in_full(detail, traced, i);
    view_robot(out, detail.shown, traced, plan, shows, times, detail.frame, "inset-robot");
}

bool all_on_screen(const view& v, const traced_plan& traced)
{
    for (const std::vector<place>& pieces : traced.pieces)
        for (const place& p : pieces) {
            const point s = on_screen(v, p);
            if (!std::isfinite(s.x) || !std::isfinite(s.y))
                return false;
        }
    return true;
}

} // namespace

picture draw_plan(const motion_plan_lines& plan, std::optional<double> playing)
{
    const std::optional<traced_plan> traced = trace(plan);
    if (!traced)
        return {{}, "the path is too large to draw"};
    const view v =
        fit(traced->world, {margin, margin, canvas_width - margin, drawing_height - margin});
    if (!all_on_screen(v, *traced))
        return {{}, "the path is too large to draw"};
    const std::optional<inset> detail = inset_for(v, *traced, plan);
    std::array<bool, 5> too_small{};
    std::vector<box> taken;
    const std::optional<timetable> times =
        playing ? std::optional(schedule(plan, *playing)) : std::nullopt;
    std::string svg;
    begin_svg(svg, canvas_width, times ? height + caption_line : height);
    if (playing)
        play_clock(svg, *playing);
    motions_markup(svg, v, *traced, plan);
    if (detail) {
        draw_inset(svg, v, *detail, *traced, plan);
        if (times)
            inset_animation(svg, *detail, *traced, plan, *times);
        taken.push_back(detail->frame);
        too_small = too_small_in(*detail, *traced);
    }
    markers(svg, v, *traced, plan[spot_turn_line], taken);
    scale_bar(svg, v, {margin, drawing_height - margin / 2}, 160);
    caption_markup(svg, caption_for(plan, too_small));
    if (times)
        animation_markup(svg, v, *traced, plan, *times);
    svg += "</svg>\n";
    return {svg, {}};
}
