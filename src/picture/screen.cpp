// Screen geometry: boxes, stretches and the views that fit the world in.
#include "screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>

box box_of(std::span<const point> points)
{
    box b = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const point p : points)
        b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
             std::max(b.bottom, p.y)};
    return b;
}

namespace {

double side_of(point a, point b, point p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

bool segments_cross(point a, point b, point c, point d)
{
    return side_of(a, b, c) * side_of(a, b, d) < 0 && side_of(c, d, a) * side_of(c, d, b) < 0;
}

point nearest_in(const box& b, point p)
{
    return {std::clamp(p.x, b.left, b.right), std::clamp(p.y, b.top, b.bottom)};
}

namespace {

// The step from the point of the straight stretch from a to b nearest p
// to p.
point off_stretch(point p, point a, point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return {p.x - a.x - t * dx, p.y - a.y - t * dy};
}

} // namespace

double distance_to(point p, point a, point b)
{
    const point off = off_stretch(p, a, b);
    return std::hypot(off.x, off.y);
}

bool hypot_under(double dx, double dy, double reach)
{
    // The square, within a few units in the last place, leaves no doubt
    // but where it lies within a hair of the reach's; there the distance
    // itself decides, so the answer is the distance's, exactly.
    if (!(reach > 0))
        return false;
    const double squared = dx * dx + dy * dy;
    const double bound = reach * reach;
    if (squared < bound * (1 - 1e-9))
        return true;
    if (squared > bound * (1 + 1e-9))
        return false;
    return std::hypot(dx, dy) < reach;
}

bool nearer_than(point p, point a, point b, double reach)
{
    const point off = off_stretch(p, a, b);
    return hypot_under(off.x, off.y, reach);
}

int stretches_along(point a, point b, double spacing)
{
    // On the page, so that the count stays small; a longer stretch is
    // measured more coarsely.
    const double steps = std::min(std::ceil(distance(a, b) / spacing), 4096.0);
    return std::isfinite(steps) && steps >= 1 ? static_cast<int>(steps) : 1;
}

point point_along(point a, point b, int k, int count)
{
    const double t = static_cast<double>(k) / count;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

std::vector<point> points_along(point a, point b, double spacing)
{
    const int count = stretches_along(a, b, spacing);
    std::vector<point> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int k = 0; k <= count; ++k)
        points.push_back(point_along(a, b, k, count));
    return points;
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

point on_screen(const projection& v, place p)
{
    return {v.screen_centre.x + (p.x - v.world_centre.x) * v.scale,
            v.screen_centre.y - (p.y - v.world_centre.y) * v.scale};
}

point facing_on_screen(double heading)
{
    return {std::cos(heading), -std::sin(heading)};
}

projection fit(const extent& world, const box& frame)
{
    const double span_x = world.max_x - world.min_x;
    const double span_y = world.max_y - world.min_y;
    // A frame with no room across one way fits the path at no size: a
    // room below nothing would turn the view round.
    const double room_x = std::max(frame.right - frame.left, 0.0);
    const double room_y = std::max(frame.bottom - frame.top, 0.0);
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

std::array<point, 3> arrowhead_at(point end, point ahead, double stroke_width)
{
    const double unit = stroke_width / 2;
    const point side = {-ahead.y, ahead.x};
    const double past = head_units_past * unit;
    const double behind = (head_units_long - head_units_past) * unit;
    const double half = head_units_wide / 2 * unit;
    const point base = {end.x - behind * ahead.x, end.y - behind * ahead.y};
    return {point{end.x + past * ahead.x, end.y + past * ahead.y},
            point{base.x + half * side.x, base.y + half * side.y},
            point{base.x - half * side.x, base.y - half * side.y}};
}
