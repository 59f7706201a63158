// What is already on a drawing, and whether a new place keeps clear of it.
#include "taken.hpp"
#include "geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// How far round the start ring and the end dot the room they take
// reaches.
constexpr double mark_room = 2;

bool hits_boxes(const std::vector<box>& boxes, const box& b)
{
    return std::any_of(boxes.begin(), boxes.end(), [&b](const box& other) {
        return overlap(b, other);
    });
}

// Whether a box runs over a mark or a glyph, room left for their strokes.
bool hits_marks(const taken& t, const box& b)
{
    return crosses_any(t.marks, grown(b, 2)) || crosses_any(t.glyphs, grown(b, 3));
}

// How far the start ring keeps from the end dot, where it need not grow
// round it, and outside it where it does.
constexpr double ring_off_dot = 3;

// Whether a box is free: on the canvas, clear of every box but one that
// passes, and of every frame, locator, mark and glyph.
bool free_but(const taken& t, const box& b, const std::optional<box>& passing)
{
    return on_canvas(t.canvas, b) &&
           std::none_of(t.boxes.begin(), t.boxes.end(),
                        [&](const box& other) {
                            return overlap(b, other) && !(passing && same_box(other, *passing));
                        }) &&
           !hits_boxes(t.frames, grown(b, 3 + t.frame_side)) &&
           !hits_boxes(t.locators, grown(b, t.frame_side)) && !hits_marks(t, b);
}

// How far a leader keeps off a mark or a glyph.
constexpr double leader_off_mark = 3;

// A leader crosses a line at this angle at least: nearer it than it runs
// over a line for no longer than twice that reach, over the angle's sine.
constexpr double least_crossing = std::numbers::pi / 6;

} // namespace

ring_mark start_ring(point start, double radius, double width, const std::optional<dot_mark>& end)
{
    if (!end)
        return {start, radius, width, false};
    const double dx = std::fabs(start.x - end->at.x);
    const double dy = std::fabs(start.y - end->at.y);
    const double outside_dot = end->radius + width / 2 + ring_off_dot;
    if (std::max(dx, dy) < radius + outside_dot)
        return {start, std::hypot(dx, dy) + outside_dot, width, true};
    return {start, radius, width, false};
}

box ring_box(const ring_mark& r)
{
    return around(r.at, r.radius + mark_room, r.radius + mark_room);
}

box dot_box(const dot_mark& d)
{
    return around(d.at, d.radius + mark_room, d.radius + mark_room);
}

taken taken_on(const box& canvas, double over_line)
{
    return {
        canvas, {},        {}, index_of(line_reach), index_of(mark_reach), index_of(mark_reach), {},
        0,      over_line, {}};
}

page_index taken_lines(const std::vector<std::vector<point>>& chains)
{
    page_index index = index_of(line_reach);
    for (const std::vector<point>& chain : chains)
        add_chain(index, chain);
    return index;
}

bool hits_lines(const taken& t, const box& b)
{
    return crosses_any(t.lines, b);
}

bool on_canvas(const taken& t, const box& b)
{
    return on_canvas(t.canvas, b);
}

bool on_canvas(const box& canvas, const box& b)
{
    return contains(grown(canvas, -2), b);
}

bool free_for(const taken& t, const box& b, bool mind_lines)
{
    return free_but(t, b, std::nullopt) && !(mind_lines && hits_lines(t, b));
}

bool free_by_dot(const taken& t, const box& b, const dot_mark& dot)
{
    return free_but(t, b, dot_box(dot)) &&
           distance(nearest_in(b, dot.at), dot.at) >= dot.radius + mark_room;
}

bool free_beside(const taken& t, point at, double reach, const std::optional<ring_mark>& ring)
{
    if (!ring || !ring->grown)
        return free_but(t, around(at, reach, reach), std::nullopt);
    return free_but(t, around(at, reach, reach), ring_box(*ring)) &&
           distance(at, ring->at) >= ring->radius + mark_room + reach;
}

namespace {

// The boxes, grown by so much, that reach what a leader spans and that it
// does not leave.
template <typename reaches, typename leaves>
std::vector<box> grown_reaching(const std::vector<box>& boxes, double by, reaches reach,
                                leaves left)
{
    std::vector<box> near;
    for (const box& b : boxes)
        if (reach(grown(b, by)) && !left(b))
            near.push_back(grown(b, by));
    return near;
}

} // namespace

bool leader_blocked(const taken& t, point from, point to, leader_from leaves, point at,
                    bool mind_glyphs, const std::optional<ring_mark>& ring)
{
    // A mark's leader starts on its edge; a line's starts inside the
    // locator it runs in, or else would cross its side.
    const auto left = [&t, from, leaves, at, &ring](const box& b) {
        if (leaves == leader_from::mark)
            return contains(grown(b, 1), from) && contains(b, at);
        if (ring && same_box(b, ring_box(*ring)))
            return true;
        return contains(b, from) &&
               std::any_of(t.locators.begin(), t.locators.end(), [&b](const box& l) {
                   return same_box(l, b);
               });
    };
    // A leader through a frame grown by a pixel has a point within 2 of
    // it, the points standing 2 apart: it is found so without them (and
    // one longer than the walk's most points, walked more coarsely, is
    // found so all the same).
    if (std::any_of(t.frames.begin(), t.frames.end(), [from, to](const box& f) {
            return crosses(grown(f, 1), from, to);
        }))
        return true;
    // The leader's points run from its first to its last along each axis,
    // so only the frames and boxes that reach the box round those two can
    // hold one, and a box it leaves holds none: those are picked out once,
    // not asked of every point. Ends off the page are asked of all.
    const int count = stretches_along(from, to, 2);
    const point first = point_along(from, to, 0, count);
    const point last = point_along(from, to, count, count);
    const box span = {std::min(first.x, last.x), std::min(first.y, last.y),
                      std::max(first.x, last.x), std::max(first.y, last.y)};
    const bool bounded = std::isfinite(span.left) && std::isfinite(span.top) &&
                         std::isfinite(span.right) && std::isfinite(span.bottom);
    const auto reaches_span = [&span, bounded](const box& b) {
        return !bounded || (b.left <= span.right && span.left <= b.right && b.top <= span.bottom &&
                            span.top <= b.bottom);
    };
    const std::vector<box> frames = grown_reaching(t.frames, 2, reaches_span, [](const box&) {
        return false;
    });
    const std::vector<box> boxes = grown_reaching(t.boxes, 1, reaches_span, left);
    const auto holds = [](const std::vector<box>& near, point p) {
        return std::any_of(near.begin(), near.end(), [p](const box& b) {
            return contains(b, p);
        });
    };
    // A mark or glyph that crosses no part of the box round the points,
    // grown by the 3 pixels they keep off and a pixel more for rounding,
    // comes within 3 pixels of none of them.
    const box reach = grown(span, 4);
    const bool marks_near = !bounded || crosses_any(t.marks, reach);
    const bool glyphs_near = mind_glyphs && (!bounded || crosses_any(t.glyphs, reach));
    // The ring is kept off as a mark's chain is, from the middle of its
    // stroke: as far as its box, grown by a pixel, keeps at its sides.
    const auto on_ring = [&ring](point p) {
        return ring && std::fabs(distance(p, ring->at) - ring->radius) < leader_off_mark;
    };
    // Point by point, as most leaders tried are blocked near their start:
    // the points past the first blocked are never worked out.
    for (int k = 0; k <= count; ++k) {
        const point p = point_along(from, to, k, count);
        if ((marks_near && near_any(t.marks, p, leader_off_mark)) ||
            (glyphs_near && near_any(t.glyphs, p, leader_off_mark)) || holds(frames, p) ||
            holds(boxes, p) || on_ring(p))
            return true;
    }
    return false;
}

bool runs_along_lines(const taken& t, point from, point to)
{
    // Most leaders come near no line at all.
    const box near = grown({std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                            std::max(from.y, to.y)},
                           t.over_line);
    if (!crosses_any(t.lines, near))
        return false;
    const double crossing = 2 * t.over_line / std::sin(least_crossing);
    std::optional<point> began;
    for (const point p : points_along(from, to, 2)) {
        if (!near_any(t.lines, p, t.over_line)) {
            began.reset();
            continue;
        }
        if (!began)
            began = p;
        if (distance(*began, p) > crossing)
            return true;
    }
    return false;
}

std::vector<point> arc_chain(point centre, double radius, double from, double through,
                             int stretches)
{
    // Each point the one before turned by a step: a sine and a cosine for
    // the arc, not for every point; glyphs are asked at many sizes.
    const double step = through / stretches;
    const point turn_by = {std::cos(step), std::sin(step)};
    point facing = {std::cos(from), std::sin(from)};
    std::vector<point> arc;
    arc.reserve(static_cast<std::size_t>(stretches) + 1);
    for (int k = 0; k <= stretches; ++k) {
        arc.push_back({centre.x + radius * facing.x, centre.y + radius * facing.y});
        facing = {facing.x * turn_by.x - facing.y * turn_by.y,
                  facing.x * turn_by.y + facing.y * turn_by.x};
    }
    return arc;
}

std::vector<point> circle_chain(point centre, double radius, int stretches)
{
    return arc_chain(centre, radius, 0, two_pi, stretches);
}

double nearest_mark(point p, const taken& t)
{
    return std::min(nearest_within(t.marks, p), nearest_within(t.glyphs, p));
}
