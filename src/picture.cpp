// The picture: an SVG drawing of the path a plan drives, with a caption
// that describes each line and reads the population back.
#include "picture.hpp"
#include "geometry.hpp"
#include "read_back.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr double width = 800;
constexpr double drawing_height = 560;
constexpr double margin = 48;
constexpr double caption_line = 22;
constexpr double height = drawing_height + 7 * caption_line;
constexpr double two_pi = 2 * std::numbers::pi;

constexpr std::array<const char*, 5> colours = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                "#555555"};

// Numbers in the picture's caption.  fmt never consults the locale, so the
// decimal separator is always a full stop.
std::string caption_number(double value)
{
    return fmt::format("{:.6g}", value);
}

// World coordinates to the picture's, with y pointing up.
struct view {
    double scale;
    double origin_x;
    double origin_y;
};

struct point {
    double x;
    double y;
};

point on_screen(const view& v, double x, double y)
{
    return {v.origin_x + x * v.scale, v.origin_y - y * v.scale};
}

view fit(const extent& box)
{
    const double span_x = box.max_x - box.min_x;
    const double span_y = box.max_y - box.min_y;
    const double room_x = width - 2 * margin;
    const double room_y = drawing_height - 2 * margin;
    double scale =
        std::min(span_x > 0 ? room_x / span_x : HUGE_VAL, span_y > 0 ? room_y / span_y : HUGE_VAL);
    // A path that never leaves its start, or all but does, is a point.
    if (!std::isfinite(scale))
        scale = 1;
    const double left = margin + (room_x - span_x * scale) / 2;
    const double top = margin + (room_y - span_y * scale) / 2;
    return {scale, left - box.min_x * scale, top + box.max_y * scale};
}

// SVG path commands, appended to path data.
void move_to(std::string& data, point p)
{
    data += fmt::format("M{:.2f},{:.2f}", p.x, p.y);
}

void line_to(std::string& data, point p)
{
    data += fmt::format(" L{:.2f},{:.2f}", p.x, p.y);
}

// Counter-clockwise as seen, with y up: SVG's sweep flag 0, since its y
// points down.
void arc_to(std::string& data, double radius, bool large, bool counter_clockwise, point p)
{
    data += fmt::format(" A{0:.2f},{0:.2f} 0 {1:d} {2:d} {3:.2f},{4:.2f}", radius, large,
                        !counter_clockwise, p.x, p.y);
}

// The SVG path data of one arc: a whole turn and more is drawn as one full
// circle and the rest of the angle, since SVG's arcs stop short of 360°.
std::string arc_data(const view& v, const pose& from, const pose& to, const plan_segment& motion)
{
    const double size = std::fabs(motion.speed / motion.turn_rate) * v.scale;
    const double sweep = motion.turn_rate * motion.duration;
    const bool counter_clockwise = sweep > 0;
    const point start = on_screen(v, from.x, from.y);
    const point end = on_screen(v, to.x, to.y);
    std::string data;
    move_to(data, start);
    // Too wide a circle to bend visibly within the picture: a line will do.
    if (size > 1e5 && std::fabs(sweep) < two_pi) {
        line_to(data, end);
        return data;
    }
    if (std::fabs(sweep) >= two_pi) {
        const place centre = arc_centre(from, motion);
        const point opposite = on_screen(v, 2 * centre.x - from.x, 2 * centre.y - from.y);
        arc_to(data, size, true, counter_clockwise, opposite);
        arc_to(data, size, true, counter_clockwise, start);
    }
    const double rest = std::fmod(std::fabs(sweep), two_pi);
    arc_to(data, size, rest > std::numbers::pi, counter_clockwise, end);
    return data;
}

// A turn on the spot: a small curved arrow round the spot, from the
// heading it turns away from, through the angle but never a whole turn.
std::string turn_data(point spot, double heading, double sweep)
{
    constexpr double glyph = 16;
    const double shown = std::clamp(sweep, -0.95 * two_pi, 0.95 * two_pi);
    std::string data;
    move_to(data, {spot.x + glyph * std::cos(heading), spot.y - glyph * std::sin(heading)});
    arc_to(
        data, glyph, std::fabs(shown) > std::numbers::pi, shown > 0,
        {spot.x + glyph * std::cos(heading + shown), spot.y - glyph * std::sin(heading + shown)});
    return data;
}

std::string path_element(const std::string& data, const char* colour, const char* style)
{
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" {}/>)"
                       "\n",
                       data, colour, style);
}

std::string motion_markup(const view& v, const pose& from, const pose& to,
                          const plan_segment& motion, const char* colour)
{
    const char* drawn = "stroke-width=\"2.5\" stroke-linecap=\"round\"";
    const double sweep = motion.turn_rate * motion.duration;
    if (moves(motion) && motion.turn_rate != 0)
        return path_element(arc_data(v, from, to, motion), colour, drawn);
    if (moves(motion)) {
        std::string data;
        move_to(data, on_screen(v, from.x, from.y));
        line_to(data, on_screen(v, to.x, to.y));
        return path_element(data, colour, drawn);
    }
    if (sweep != 0)
        return path_element(turn_data(on_screen(v, from.x, from.y), from.heading, sweep), colour,
                            "stroke-width=\"2\" marker-end=\"url(#tip)\"");
    return {};
}

// What one line does, in words.
std::string describe(const plan_segment& motion, bool is_end)
{
    if (is_end)
        return "end of the plan";
    const double sweep = motion.turn_rate * motion.duration;
    const std::string turning = fmt::format("{} rad {}", caption_number(std::fabs(sweep)),
                                            sweep > 0 ? "counter-clockwise" : "clockwise");
    if (!moves(motion))
        return sweep != 0 ? "turn on the spot through " + turning : "no motion";
    if (motion.turn_rate == 0)
        return "straight run of length " +
               caption_number(std::fabs(motion.speed * motion.duration));
    return fmt::format("arc of radius {} through {}",
                       caption_number(std::fabs(motion.speed / motion.turn_rate)), turning);
}

std::string describe(const std::vector<std::int32_t>& populations)
{
    if (populations.empty())
        return "Population: none encoded; this is not the shape of a plan that encodes one";
    if (populations.size() == 1)
        return fmt::format("Population encoded: {}", populations.front());
    return fmt::format("Population encoded: one of {} from {} to {}; the printed digits cannot "
                       "tell which",
                       populations.size(), populations.front(), populations.back());
}

std::string text(point at, std::string_view words, std::string_view anchor = "start")
{
    return fmt::format(R"(<text x="{:.2f}" y="{:.2f}" text-anchor="{}">{}</text>)"
                       "\n",
                       at.x, at.y, anchor, words);
}

// The largest 1, 2 or 5 times a power of ten that fits in the given length.
double round_length(double length)
{
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    const double step = length >= 5 * power ? 5 : length >= 2 * power ? 2 : 1;
    return step * power;
}

std::string scale_bar(const view& v)
{
    const double length = round_length(160 / v.scale);
    const double pixels = length * v.scale;
    const point left = {margin, drawing_height - margin / 2};
    return fmt::format(R"(<path d="M{:.2f},{:.2f} v5 h{:.2f} v-5" fill="none" stroke="#000" )"
                       R"(stroke-width="1.5"/>)"
                       "\n",
                       left.x, left.y - 5, pixels) +
           text({left.x + pixels / 2, left.y - 8}, caption_number(length), "middle");
}

std::string markers(const view& v, const pose& start, const pose& end)
{
    const point first = on_screen(v, start.x, start.y);
    const point last = on_screen(v, end.x, end.y);
    const point facing = {std::cos(end.heading), -std::sin(end.heading)};
    constexpr double arrow = 36;
    // The end's label goes behind the robot, out of the way of its arrow.
    constexpr double label = 22;
    std::string data;
    move_to(data, last);
    line_to(data, {last.x + arrow * facing.x, last.y + arrow * facing.y});
    return path_element(data, "#000", R"svg(stroke-width="2" marker-end="url(#tip)")svg") +
           fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="6" fill="#fff" stroke="#000" )"
                       R"(stroke-width="2"/>)"
                       "\n",
                       first.x, first.y) +
           text({first.x, first.y + 22}, "start", "middle") +
           fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="5" fill="#000"/>)"
                       "\n",
                       last.x, last.y) +
           text({last.x - label * facing.x, last.y - label * facing.y + 5}, "end", "middle");
}

std::string caption(const motion_plan_lines& plan)
{
    std::string markup;
    double y = drawing_height;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        y += caption_line;
        markup += fmt::format(R"(<rect x="{:.2f}" y="{:.2f}" width="14" height="10" fill="{}"/>)"
                              "\n",
                              margin, y - 11, colours[i]);
        markup += text({margin + 22, y},
                       fmt::format("Line {}: {}", i + 1, describe(plan[i], i + 1 == plan.size())));
    }
    return markup + text({margin, y + caption_line + 6}, describe(read_population(plan)));
}

constexpr std::string_view svg_head =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif" font-size="14">
<title>Path of a motion plan</title>
<defs><marker id="tip" viewBox="0 0 10 10" refX="8" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0,0 L10,5 L0,10 z"/></marker></defs>
<rect width="100%" height="100%" fill="#fff"/>
)";

} // namespace

picture draw_plan(const motion_plan_lines& plan)
{
    std::array<pose, 6> poses{};
    extent box = extent_of(poses[0]);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        widen_for(box, poses[i], plan[i]);
        poses[i + 1] = drive(poses[i], plan[i]);
    }
    const double span = std::max(box.max_x - box.min_x, box.max_y - box.min_y);
    if (!std::isfinite(span) || !std::isfinite(poses[5].heading))
        return {{}, "the path is too large to draw"};
    const view v = fit(box);
    std::string svg = fmt::format(svg_head, width, height);
    for (std::size_t i = 0; i < plan.size(); ++i)
        svg += motion_markup(v, poses[i], poses[i + 1], plan[i], colours[i]);
    svg += markers(v, poses[0], poses[5]) + scale_bar(v) + caption(plan) + "</svg>\n";
    return {svg, {}};
}
