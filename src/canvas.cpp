// The picture's canvas: screen types, view fitting and the SVG primitives.
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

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

// How close, in pixels, a line runs to an earlier one when it is taken
// to drive over it, and how far it is then moved to the side.
constexpr double retraced = 2.5;
constexpr double side_step = 5;

double distance_to(point p, point a, point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distance_to(point p, const std::vector<point>& chain)
{
    double nearest = HUGE_VAL;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        nearest = std::min(nearest, distance_to(p, chain[i], chain[i + 1]));
    return chain.size() == 1 ? std::hypot(p.x - chain[0].x, p.y - chain[0].y) : nearest;
}

// Whether most of a chain lies on another: half its points or more.
bool runs_over(const std::vector<point>& chain, const std::vector<point>& earlier)
{
    if (chain.size() < 2 || earlier.size() < 2)
        return false;
    const auto on = std::count_if(chain.begin(), chain.end(), [&earlier](point p) {
        return distance_to(p, earlier) < retraced;
    });
    return 2 * static_cast<std::size_t>(on) >= chain.size();
}

// Points along a chain at most a few pixels apart, so that a short line
// over a long one is judged along its length, not only at its ends.
std::vector<point> densified(const std::vector<point>& chain)
{
    std::vector<point> dense;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const double length = std::hypot(chain[i + 1].x - chain[i].x, chain[i + 1].y - chain[i].y);
        // At most 8 points a chord, a chain having some 50; the length is
        // compared before any cast, since it may be out of int's range.
        const int steps = length < 8 ? 1 : length < 32 ? static_cast<int>(length / 4) : 8;
        for (int k = 0; k < steps; ++k)
            dense.push_back({chain[i].x + (chain[i + 1].x - chain[i].x) * k / steps,
                             chain[i].y + (chain[i + 1].y - chain[i].y) * k / steps});
    }
    if (!chain.empty())
        dense.push_back(chain.back());
    return dense;
}

} // namespace

bool overlap(const box& a, const box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

box around(point p, double half_width, double half_height)
{
    return {p.x - half_width, p.y - half_height, p.x + half_width, p.y + half_height};
}

box grown(const box& b, double by)
{
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

bool crosses(const box& b, point a, point c)
{
    // The stretch clipped to the box's slabs, one axis at a time.
    double low = 0;
    double high = 1;
    const std::array<double, 4> towards = {a.x - c.x, c.x - a.x, a.y - c.y, c.y - a.y};
    const std::array<double, 4> room = {a.x - b.left, b.right - a.x, a.y - b.top, b.bottom - a.y};
    for (std::size_t i = 0; i < towards.size(); ++i) {
        if (towards[i] == 0) {
            if (room[i] < 0)
                return false;
            continue;
        }
        const double t = room[i] / towards[i];
        if (towards[i] < 0)
            low = std::max(low, t);
        else
            high = std::min(high, t);
    }
    return low <= high;
}

bool crosses(const box& b, const std::vector<point>& chain)
{
    if (chain.size() == 1)
        return crosses(b, chain[0], chain[0]);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (crosses(b, chain[i], chain[i + 1]))
            return true;
    return false;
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

std::vector<point> on_screen(const view& v, const std::vector<place>& places, point offset)
{
    std::vector<point> points;
    for (const place& p : places) {
        const point s = on_screen(v, p);
        points.push_back({s.x + offset.x, s.y + offset.y});
    }
    return points;
}

per_line<point> retrace_offsets(const per_line<std::vector<point>>& chains,
                                const per_line<double>& headings)
{
    per_line<point> offsets{};
    per_line<std::vector<point>> moved = chains;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        // To the robot's left where the line starts, a step further for
        // each earlier line it would still lie on.
        const double heading = normal_heading(headings[i]);
        const point left = {-std::sin(heading), -std::cos(heading)};
        const auto earlier = moved.begin() + static_cast<long>(i);
        for (int step = 1; step <= 4; ++step) {
            const std::vector<point> dense = densified(moved[i]);
            if (std::none_of(moved.begin(), earlier, [&dense](const std::vector<point>& before) {
                    return runs_over(dense, before);
                }))
                break;
            offsets[i] = {left.x * side_step * step, left.y * side_step * step};
            for (std::size_t k = 0; k < moved[i].size(); ++k)
                moved[i][k] = {chains[i][k].x + offsets[i].x, chains[i][k].y + offsets[i].y};
        }
    }
    return offsets;
}

double round_length(double length)
{
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    const double step = length >= 5 * power ? 5 : length >= 2 * power ? 2 : 1;
    return step * power;
}

double span_on_screen(const extent& world, double scale)
{
    return std::max(world.max_x - world.min_x, world.max_y - world.min_y) * scale;
}

void begin_svg(std::string& out, double width, double height)
{
    fmt::format_to(std::back_inserter(out), svg_head, width, height, font_size);
    for (const char* colour : colours)
        fmt::format_to(std::back_inserter(out), marker, colour + 1);
    fmt::format_to(std::back_inserter(out), marker, "000");
    out += "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
}

std::string tip_of(std::string_view colour)
{
    return fmt::format("url(#tip-{})", colour.substr(1));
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

std::string_view line_style(const plan_segment& motion)
{
    return run_length(motion) < 0 ? dashed : solid;
}

void line_element(std::string& out, const view& v, const std::vector<place>& pieces,
                  const plan_segment& motion, const char* colour, point offset)
{
    if (offset.x == 0 && offset.y == 0) {
        path_element(out, line_data(v, pieces, motion), colour, line_style(motion));
        return;
    }
    const std::string moved = fmt::format(R"svg({} transform="translate({:.2f},{:.2f})")svg",
                                          line_style(motion), offset.x, offset.y);
    path_element(out, line_data(v, pieces, motion), colour, moved);
}

void arrow(std::string& out, point from, point to, const char* colour, double stroke)
{
    const std::string style =
        fmt::format(R"(stroke-width="{}" marker-end="{}")", stroke, tip_of(colour));
    path_element(out, fmt::format("M{} L{}", from, to), colour, style);
}

void start_mark(std::string& out, point at, double radius, double stroke)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<circle cx="{:.2f}" cy="{:.2f}" r="{:.4g}" fill="#fff" stroke="#000" )"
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

void scale_bar(std::string& out, point left, double pixels, std::string_view words)
{
    fmt::format_to(std::back_inserter(out),
                   R"(<path d="M{:.2f},{:.2f} v5 h{:.2f} v-5" fill="none" stroke="#000" )"
                   R"(stroke-width="1.5"/>)"
                   "\n",
                   left.x, left.y - 5, pixels);
    text(out, {left.x + pixels / 2, left.y - 8}, words, "middle");
}
