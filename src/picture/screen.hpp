// Screen geometry: places and boxes on the page, in pixels with y pointing
// down, and the views that take the world's places there.
#ifndef MOTION_PLAN_SCREEN_HPP
#define MOTION_PLAN_SCREEN_HPP

#include "geometry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

// The room kept round the path inside the drawing.
inline constexpr double margin = 48;
// The room between the page's edges and everything on it.
inline constexpr double edge = 24;
// A line that a view draws spanning fewer pixels than this is too small
// to see there: it is neither moved aside nor moved round, and an inset
// enlarges it where one can.
inline constexpr double least_seen = 8;

// A place on the picture, in pixels, y pointing down.
struct point {
    double x;
    double y;
};

// Every point is written to the hundredth of a pixel, as "x,y".
template <> struct fmt::formatter<point> {
    constexpr auto parse(fmt::format_parse_context& context)
    {
        return context.begin();
    }
    template <typename context_type> auto format(point p, context_type& context) const
    {
        return fmt::format_to(context.out(), "{:.2f},{:.2f}", p.x, p.y);
    }
};

// A rectangle on the picture.
struct box {
    double left;
    double top;
    double right;
    double bottom;
};

// The small questions of boxes and points are asked in the layout's
// inmost loops, so they stand here whole, for the compiler to see.
inline bool overlap(const box& a, const box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline box around(point p, double half_width, double half_height)
{
    return {p.x - half_width, p.y - half_height, p.x + half_width, p.y + half_height};
}

inline box grown(const box& b, double by)
{
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// The least box that holds both.
inline box united(const box& a, const box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The least box that holds every point; with none, a box inside out, which
// any box united with it gives back.
box box_of(std::span<const point> points);

// Whether two boxes are the very same, edge for edge.
inline bool same_box(const box& a, const box& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool contains(const box& outer, const box& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool contains(const box& b, point p)
{
    return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
}

inline double distance(point a, point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point of a box nearest p, p itself where the box holds it.
point nearest_in(const box& b, point p);

// How far p lies from the straight stretch from a to b.
double distance_to(point p, point a, point b);

// Whether std::hypot(dx, dy) < reach, mostly without its square root.
bool hypot_under(double dx, double dy, double reach);

// Whether distance_to(p, a, b) < reach, mostly without its square root.
bool nearer_than(point p, point a, point b, double reach);

// Points along the straight stretch from a to b, at most spacing apart,
// both ends included.
std::vector<point> points_along(point a, point b, double spacing);

// How many stretches points_along cuts a to b into, and its point k of
// them, for a walk that may stop before the end.
int stretches_along(point a, point b, double spacing);
point point_along(point a, point b, int k, int count);

// Whether the straight stretches from a to b and from c to d cross, each
// passing between the other's ends.
bool segments_cross(point a, point b, point c, point d);

// Whether the straight stretch from a to b passes through the box.
bool crosses(const box& b, point a, point c);

// Whether any chord of a chain of points passes through the box.
bool crosses(const box& b, const std::vector<point>& chain);

// How the world projects onto the picture, with y pointing up. Measured from a
// centre, not from the world's origin, which may lie out of double range
// at the scale of an inset.
struct projection {
    double scale;
    place world_centre;
    point screen_centre;
};

point on_screen(const projection& v, place p);

// The direction of a world heading on the page, as a unit step.
point facing_on_screen(double heading);

// Every arrowhead, in units of half the width of the stroke it ends: a
// triangle 10 long and 10 wide whose tip lies 2 past the stroke's end.
inline constexpr double head_units_long = 10;
inline constexpr double head_units_wide = 10;
inline constexpr double head_units_past = 2;

// An arrowhead as its marker draws it, at the end of a stroke of a width
// heading along ahead, a unit vector: its tip, then its two wings.
std::array<point, 3> arrowhead_at(point end, point ahead, double stroke_width);

// The view that fits the world box into the frame, centred.
projection fit(const extent& world, const box& frame);

// How many pixels a world box spans at a scale, along its longer side.
double span_on_screen(const extent& world, double scale);

#endif
