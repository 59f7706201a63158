// The picture's canvas: screen types, view fitting and the SVG primitives.
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The largest 1, 2 or 5 times a power of ten that fits in the given length.
double round_length(double length)
{
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    const double step = length >= 5 * power ? 5 : length >= 2 * power ? 2 : 1;
    return step * power;
}

constexpr std::string_view svg_head =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif" font-size="14">
<title>Path of a motion plan</title>
<defs><marker id="tip" viewBox="0 0 10 10" refX="8" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0,0 L10,5 L0,10 z"/></marker></defs>
<rect width="100%" height="100%" fill="#fff"/>
)";

} // namespace

// Pieces whose ends round to one point are left out, since SVG draws
// nothing for them, and whole turns are drawn in full already.
std::string line_data(const view& v, const std::vector<place>& pieces, const plan_segment& motion)
{
    const double angle = sweep(motion);
    const double radius = angle == 0 ? HUGE_VAL : std::fabs(run_length(motion) * v.scale / angle);
    std::string last = fmt::format("{}", on_screen(v, pieces.front()));
    std::string data = "M" + last;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string p = fmt::format("{}", on_screen(v, pieces[i]));
        if (p == last)
            continue;
        last = p;
        if (!std::isfinite(radius) || radius > 1e5)
            data += " L" + last;
        else
            fmt::format_to(std::back_inserter(data), " A{0:.2f},{0:.2f} 0 0 {1:d} {2}", radius,
                           angle < 0, last);
    }
    return data;
}

bool overlap(const box& a, const box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

box around(point p, double half_width, double half_height)
{
    return {p.x - half_width, p.y - half_height, p.x + half_width, p.y + half_height};
}

point on_screen(const view& v, place p)
{
    return {v.screen_centre.x + (p.x - v.world_centre.x) * v.scale,
            v.screen_centre.y - (p.y - v.world_centre.y) * v.scale};
}

view fit(const extent& world, const box& frame)
{
    const double span_x = world.max_x - world.min_x;
    const double span_y = world.max_y - world.min_y;
    const double room_x = frame.right - frame.left;
    const double room_y = frame.bottom - frame.top;
    double scale =
        std::min(span_x > 0 ? room_x / span_x : HUGE_VAL, span_y > 0 ? room_y / span_y : HUGE_VAL);
    // A path that never leaves its start, or all but does, is a point.
    if (!std::isfinite(scale))
        scale = 1;
    return {scale,
            {world.min_x + span_x / 2, world.min_y + span_y / 2},
            {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}};
}

double span_on_screen(const extent& world, double scale)
{
    return std::max(world.max_x - world.min_x, world.max_y - world.min_y) * scale;
}

void begin_svg(std::string& out, double width, double height)
{
    fmt::format_to(std::back_inserter(out), svg_head, width, height);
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

void line_element(std::string& out, const view& v, const std::vector<place>& pieces,
                  const plan_segment& motion, const char* colour)
{
    path_element(out, line_data(v, pieces, motion), colour,
                 run_length(motion) < 0 ? dashed : solid);
}

void start_mark(std::string& out, point at, double radius, double stroke)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<circle cx="{:.2f}" cy="{:.2f}" r="{}" fill="#fff" stroke="#000" )"
                   R"(stroke-width="{}"/>)"
                   "\n",
                   at.x, at.y, radius, stroke);
}

void end_mark(std::string& out, point at, double radius)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<circle cx="{:.2f}" cy="{:.2f}" r="{}" fill="#000"/>)"
                   "\n",
                   at.x, at.y, radius);
}

void scale_bar(std::string& out, const view& v, point left, double most)
{
    const double length = round_length(most / v.scale);
    const double pixels = length * v.scale;
    fmt::format_to(std::back_inserter(out),
                   R"(<path d="M{:.2f},{:.2f} v5 h{:.2f} v-5" fill="none" stroke="#000" )"
                   R"(stroke-width="1.5"/>)"
                   "\n",
                   left.x, left.y - 5, pixels);
    text(out, {left.x + pixels / 2, left.y - 8}, fmt::format("{:.6g}", length), "middle");
}
