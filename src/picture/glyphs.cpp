// The turns on the spot as the drawing shows them: each a curved arrow
// round its spot, sweeping its angle to scale where it can, and how far
// such arrows reach, for the room kept round the path.
#include "glyphs.hpp"
#include "page_index.hpp"
#include "palette.hpp"
#include "readable_numbers.hpp"
#include "strokes.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

namespace {

// An arrowhead's length on a glyph's stroke.
constexpr double head_length = head_units_long * glyph_stroke / 2;
constexpr double widest_glyph = 30;
constexpr double least_glyph = 16;
// A glyph grows by steps of so many pixels, so many steps at most; and
// where none of those is clear, so many at last, ringing round what
// stands in its way.
constexpr double glyph_step = 4;
constexpr std::size_t most_glyph_steps = 25;
constexpr std::size_t last_glyph_steps = 75;
// Turns on the spot closer than this ring their glyphs round one spot.
constexpr double one_spot = 6;
// How far a glyph's points keep off the marks and the other glyphs: the
// strokes' half widths and a pixel and more, as they may lie between two
// points of the other; and how far its stretches between points keep off
// the points of other glyphs, which is asked exactly: the half widths of
// both strokes and half a pixel.
constexpr double glyph_clearance = 4;
constexpr double stroke_clearance = glyph_stroke + 0.5;

// A glyph's radius and sweep for a turn: to scale where that leaves a
// body twice as long as its head, within the widest radius; else the
// least such body, and words say the angle.
struct glyph_shape {
    double radius;
    double shown;
    bool whole_turns;
    bool to_scale;
};

glyph_shape shape_of_turn(double angle, double least)
{
    const double sign = angle < 0 ? -1 : 1;
    const double size = std::fabs(angle);
    const bool whole_turns = size >= two_pi;
    const double turns = std::floor(size / two_pi);
    const double rest = size - turns * two_pi;
    const double drawn = whole_turns ? rest : size;
    const double needed = 3 * head_length;
    const double radius = std::clamp(needed / drawn, least, std::max(least, widest_glyph));
    const bool to_scale = drawn * radius >= needed && drawn < 0.95 * two_pi;
    return {radius, sign * (to_scale ? drawn : needed / radius), whole_turns, to_scale};
}

// The words that say a turn's angle where its glyph does not show it to
// scale: written once the glyph's size is chosen, not for every size
// tried.
std::string words_of_shape(double angle, const glyph_shape& shape)
{
    if (shape.whole_turns)
        return turns_words(std::fabs(angle), 3);
    if (!shape.to_scale)
        return readable(std::fabs(angle), 3) + " rad";
    return {};
}

// A glyph as chains of points: its arc with the outline of its head, and
// its circle for whole turns.
std::vector<std::vector<point>> glyph_points(point spot, const glyph_shape& shape,
                                             double from_heading)
{
    // Headings turn counter-clockwise with y up; the page's y runs down.
    std::vector<point> arc = arc_chain(spot, arrow_radius(shape.radius, shape.whole_turns),
                                       -from_heading, -shape.shown, 32);
    // The head: its tip a little past the arc's end along the tangent, its
    // wings back along it and to either side, as the marker draws them.
    const double end = from_heading + shape.shown;
    const double way = shape.shown < 0 ? -1 : 1;
    const point ahead = {-way * std::sin(end), -way * std::cos(end)};
    const auto [tip, wing, other_wing] = arrowhead_at(arc.back(), ahead, glyph_stroke);
    const std::array<point, 4> head = {tip, wing, other_wing, tip};
    arc.insert(arc.end(), head.begin(), head.end());
    // The arc moved in, not copied: glyphs are made at every size tried.
    std::vector<std::vector<point>> chains;
    chains.reserve(2);
    chains.push_back(std::move(arc));
    if (shape.whole_turns)
        chains.push_back(circle_chain(spot, shape.radius, 32));
    return chains;
}

// The box of a glyph's points, grown for its stroke.
box glyph_bounds(const std::vector<std::vector<point>>& chains)
{
    return grown(std::accumulate(chains.begin(), chains.end(), box_of({}),
                                 [](const box& so_far, const std::vector<point>& chain) {
                                     return united(so_far, box_of(chain));
                                 }),
                 2);
}

// Whether every point of a glyph keeps off the chains of others.
bool keeps_off(const std::vector<std::vector<point>>& glyph, const page_index& others)
{
    return std::all_of(glyph.begin(), glyph.end(), [&others](const std::vector<point>& chain) {
        return std::none_of(chain.begin(), chain.end(), [&others](point p) {
            return near_any(others, p, glyph_clearance);
        });
    });
}

// Chains indexed to be kept off, asked from as far as reach: the glyphs
// kept room for are asked only from as far as a glyph's points keep off
// them, and listed for no further.
page_index index_of_chains(const std::vector<std::vector<point>>& chains,
                           double reach = glyph_clearance)
{
    page_index index = index_of(reach);
    for (const std::vector<point>& chain : chains)
        add_chain(index, chain);
    return index;
}

// The ring round a glyph's spot that its points lie in, as far out as
// its stretches keep off other glyphs: only points of others within it can
// come near them.
struct glyph_ring {
    point spot;
    double inner;
    double outer;
};

glyph_ring ring_of(const std::vector<std::vector<point>>& glyph, point spot)
{
    double inner = HUGE_VAL;
    double outer = 0;
    for (const std::vector<point>& chain : glyph)
        for (const point p : chain) {
            const double from_spot = distance(p, spot);
            inner = std::min(inner, from_spot);
            outer = std::max(outer, from_spot);
        }
    return {spot, std::max(0.0, inner - stroke_clearance), outer + stroke_clearance};
}

// Whether a point of another glyph comes nearer a glyph's stretches than
// they keep off it, as another glyph's head reaching in between two of
// its points.
bool point_between(const std::vector<std::vector<point>>& glyph, const glyph_ring& ring, point q)
{
    const double dx = q.x - ring.spot.x;
    const double dy = q.y - ring.spot.y;
    const double squared = dx * dx + dy * dy;
    if (squared < ring.inner * ring.inner || squared > ring.outer * ring.outer)
        return false;
    for (const std::vector<point>& chain : glyph)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            if (nearer_than(q, chain[k], chain[k + 1], stroke_clearance))
                return true;
    return false;
}

// Whether a stretch of another glyph crosses one of a glyph's, as two
// long stretches crossing too steeply for the points of either to come
// near the other do. One wholly inside the ring or wholly outside it
// crosses none.
bool stretch_across(const std::vector<std::vector<point>>& glyph, const glyph_ring& ring,
                    point from, point to)
{
    if (std::max(distance(from, ring.spot), distance(to, ring.spot)) < ring.inner ||
        distance_to(ring.spot, from, to) > ring.outer)
        return false;
    for (const std::vector<point>& chain : glyph)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            if (segments_cross(from, to, chain[k], chain[k + 1]))
                return true;
    return false;
}

// Whether the glyphs placed come nearer a glyph than it keeps off them,
// in between two of its points, where asking from its points alone does
// not see it.
bool reached_between(const std::vector<std::vector<point>>& glyph, const glyph_ring& ring,
                     const page_index& placed)
{
    for (const std::vector<point>& other : placed.chains)
        for (std::size_t n = 0; n < other.size(); ++n)
            if (point_between(glyph, ring, other[n]) ||
                (n + 1 < other.size() && stretch_across(glyph, ring, other[n], other[n + 1])))
                return true;
    return false;
}

// Whether a glyph keeps off every mark and box, by its stroke and its
// head, and off the glyphs kept room for: a circle may run round a mark,
// not over it.
bool glyph_clear(const std::vector<std::vector<point>>& chains, point spot, const taken& t,
                 const page_index& kept)
{
    // The glyphs kept room for first: they are few points, the marks many.
    if (!keeps_off(chains, kept))
        return false;
    // A mark or glyph that crosses no part of the glyph's bounds, grown by
    // what its points keep off and a pixel more for rounding, comes near
    // none of them: the marks are asked of each point only where one does.
    const box reach = grown(glyph_bounds(chains), glyph_clearance + 1);
    const bool marks_near = crosses_any(t.marks, reach) || crosses_any(t.glyphs, reach);
    const auto clear = [&t, spot, marks_near](point p) {
        return (!marks_near || nearest_mark(p, t) > glyph_clearance) &&
               std::none_of(t.frames.begin(), t.frames.end(),
                            [p](const box& f) {
                                return contains(grown(f, glyph_off_boxes), p);
                            }) &&
               std::none_of(t.boxes.begin(), t.boxes.end(), [p, spot](const box& b) {
                   return !contains(b, spot) && contains(grown(b, glyph_off_boxes), p);
               });
    };
    if (!std::all_of(chains.begin(), chains.end(), [&clear](const std::vector<point>& chain) {
            return std::all_of(chain.begin(), chain.end(), clear);
        }))
        return false;
    const glyph_ring ring = ring_of(chains, spot);
    return !reached_between(chains, ring, t.glyphs) && !reached_between(chains, ring, kept);
}

// The least radius of a glyph at a spot inside a box: round the box,
// clear of its edges.
double least_round(point spot, const box& b, double least)
{
    return std::max(least, std::hypot(std::max(spot.x - b.left, b.right - spot.x),
                                      std::max(spot.y - b.top, b.bottom - spot.y)) +
                               8);
}

// How far the glyphs of the turns on the spot from line first on reach,
// ringed round one spot from a least radius.
double glyphs_reach_from(const motion_plan_lines& plan, std::size_t first, double least)
{
    double reach = 0;
    for (std::size_t i = first; i < plan.size(); ++i)
        if (turns_on_the_spot(plan[i])) {
            const glyph_shape shape = shape_of_turn(sweep(plan[i]), least);
            reach = glyph_reach(shape.radius, shape.whole_turns);
            least = shape.radius + (shape.whole_turns ? 20 : 14);
        }
    return reach;
}

// The least radius of a glyph at a spot: round the glyphs there already,
// and round the marks and the locator at it, clear of their edges.
double least_radius_at(point spot, const std::vector<turn_glyph>& glyphs, const taken& t)
{
    double least = least_glyph;
    for (const turn_glyph& g : glyphs)
        if (distance(g.spot, spot) < one_spot)
            least = std::max(least, g.radius + (g.whole_turns ? 20 : 14));
    for (const box& b : t.boxes)
        if (contains(b, spot))
            least = least_round(spot, b, least);
    return least;
}

// Whether line j shows a turn on the spot at another spot than line i's.
bool turns_elsewhere(const panel& v, const motion_plan_lines& plan, std::size_t i, std::size_t j)
{
    const robot_leg& leg = v.robot[j];
    return !moves(plan[j]) && leg.turn != 0 && leg.shown &&
           distance(leg.spot, v.robot[i].spot) >= one_spot;
}

// Whether a glyph that rings a locator, round a spot inside it or round
// one beside it wide enough to take it in, so that the locator's tie must
// cross it, leaves the locator room to grow round it clear of the frames
// inside the drawing, as it does for the tie; one beside the drawing,
// wholly right of the glyph, moves clear of it then.
bool locator_can_grow_round(const box& glyph, point spot, const taken& t)
{
    const bool ringed =
        std::any_of(t.locators.begin(), t.locators.end(), [&glyph, spot](const box& l) {
            return contains(l, spot) || contains(glyph, l);
        });
    const box grown_round = grown(glyph, locator_past_glyph);
    const auto moves_clear = [&t, &glyph](const box& f) {
        return f.left > glyph.right &&
               std::any_of(t.beside.begin(), t.beside.end(), [&f](const box& b) {
                   return same_box(b, f);
               });
    };
    return !ringed || std::none_of(t.frames.begin(), t.frames.end(), [&](const box& f) {
        return overlap(f, t.canvas) && !moves_clear(f) && locator_meets_frame(grown_round, f, t);
    });
}

// A glyph placed, whose hiding of the lines waits for a later glyph.
struct placed_glyph {
    std::vector<std::vector<point>> chains;
    point spot;
};

// The lines a view enlarges that its glyphs must leave seen, as its words
// must, for the view is the only one that shows them: walked round its
// marks and its frame, each step then hidden by each glyph placed; which
// of them still show so; the room a glyph grown to leave them seen must
// fit, no larger than the view can hold; and how near a glyph's stroke
// comes to a line to hide it, as near as one line runs over another.
// The glyphs placed hide their steps only once a later glyph asks what
// shows: the last glyph, and those no later one comes near, need not.
struct lines_to_show {
    std::vector<walked_stroke> walked;
    // How long a stretch of each a glyph must leave clear: seen_stretch,
    // or, where the marks leave a line less, all they leave, which a
    // reader may still see it by; nothing of a line it need not show.
    per_line<double> shown;
    std::vector<placed_glyph> unhidden;
    // The box round the steps of those that show, which a glyph must
    // reach to hide one.
    box bounds;
    box room;
    double reach;
};

// The longest stretch of a walked line that shows clear, up to
// seen_stretch.
double clear_run(const std::vector<walked_stroke>& walked, std::size_t line)
{
    double longest = 0;
    for (const walked_stroke& w : walked)
        if (w.line == line) {
            double run = 0;
            for (const clear_step& s : w.steps) {
                run = s.clear ? run + s.length : 0;
                longest = std::max(longest, run);
            }
        }
    return std::min(longest, seen_stretch);
}

lines_to_show lines_before_glyphs(const panel& v, const taken& t, const box& room, const medium& m)
{
    lines_to_show lines{{}, {}, {}, box_of({}), room, m.retraced};
    const bool glyphs = std::any_of(v.robot.begin(), v.robot.end(), [](const robot_leg& leg) {
        return leg.shown && leg.turn != 0;
    });
    const bool enlarged = std::any_of(v.enlarges.begin(), v.enlarges.end(), [](bool e) {
        return e;
    });
    if (!glyphs || !enlarged)
        return lines;
    lines.walked = walk_enlarged(v, t.boxes, {}, m);
    // A box that holds no point: each line as it shows now.
    for (std::size_t i = 0; i < lines.shown.size(); ++i)
        lines.shown[i] = v.enlarges[i] ? clear_run(lines.walked, i) : 0;
    for (const walked_stroke& w : lines.walked)
        if (lines.shown[w.line] > 0)
            for (const clear_step& s : w.steps)
                lines.bounds = united(lines.bounds, {s.at.x, s.at.y, s.at.x, s.at.y});
    return lines;
}

// Whether a point lies in a triangle, on its edges included.
bool in_triangle(point p, const std::array<point, 3>& corners)
{
    const auto side = [p](point a, point b) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const double first = side(corners[0], corners[1]);
    const double second = side(corners[1], corners[2]);
    const double third = side(corners[2], corners[0]);
    return (first >= 0 && second >= 0 && third >= 0) || (first <= 0 && second <= 0 && third <= 0);
}

// What of a glyph hides a line: its strokes, and its head, which is drawn
// filled; glyph_points ends the arc with the head's outline, tip, wings
// and tip again. Nothing outside the box round them, grown by the reach,
// nor outside the ring round the spot that they lie in, is hidden. Most
// steps of a line lie outside that box, so the ring and the index of the
// strokes are only made once a step inside it asks for them.
struct glyph_cover {
    const std::vector<std::vector<point>>& glyph;
    point spot;
    std::optional<page_index> strokes;
    std::array<point, 3> head;
    box near;
    std::optional<glyph_ring> ring;
    double reach;
};

glyph_cover cover_of(const std::vector<std::vector<point>>& glyph, point spot, const box& bounds,
                     double reach)
{
    const std::vector<point>& arc = glyph.front();
    const std::size_t tip = arc.size() - 4;
    return {glyph,
            spot,
            std::nullopt,
            {arc[tip], arc[tip + 1], arc[tip + 2]},
            grown(bounds, reach),
            std::nullopt,
            reach};
}

bool hides(glyph_cover& cover, point p)
{
    if (!contains(cover.near, p))
        return false;
    if (!cover.ring)
        cover.ring = ring_of(cover.glyph, cover.spot);
    const double from_spot = distance(p, cover.ring->spot);
    if (from_spot < cover.ring->inner || from_spot > cover.ring->outer)
        return false;
    if (in_triangle(p, cover.head))
        return true;
    if (!cover.strokes)
        cover.strokes = index_of_chains(cover.glyph, cover.reach);
    return near_any(*cover.strokes, p, cover.reach);
}

// Whether a glyph grown to leave the lines seen fits the room.
bool fits_room(const box& bounds, const lines_to_show& lines)
{
    const box& room = lines.room;
    return bounds.right - bounds.left <= room.right - room.left &&
           bounds.bottom - bounds.top <= room.bottom - room.top;
}

// The lines as a glyph placed leaves them.
void hide_under(lines_to_show& lines, const std::vector<std::vector<point>>& glyph, point spot)
{
    const box bounds = glyph_bounds(glyph);
    if (!overlap(grown(bounds, lines.reach), lines.bounds))
        return;
    glyph_cover cover = cover_of(glyph, spot, bounds, lines.reach);
    for (walked_stroke& w : lines.walked)
        if (lines.shown[w.line] > 0)
            for (clear_step& s : w.steps)
                s.clear = s.clear && !hides(cover, s.at);
    for (std::size_t i = 0; i < lines.shown.size(); ++i)
        lines.shown[i] = std::min(lines.shown[i], clear_run(lines.walked, i));
}

// The lines as the glyphs placed so far leave them, each hiding them in
// the order placed.
void hide_placed(lines_to_show& lines)
{
    for (const placed_glyph& g : lines.unhidden)
        hide_under(lines, g.chains, g.spot);
    lines.unhidden.clear();
}

// Whether a glyph, its bounds given, leaves each line that still shows
// as long a stretch clear of it as it must: one that reaches none does,
// one larger than the room does not.
bool leaves_shown(const std::vector<std::vector<point>>& glyph, point spot, const box& bounds,
                  lines_to_show& lines)
{
    if (!overlap(grown(bounds, lines.reach), lines.bounds))
        return true;
    if (!fits_room(bounds, lines))
        return false;
    hide_placed(lines);
    glyph_cover cover = cover_of(glyph, spot, bounds, lines.reach);
    const auto clear_of_it = [&](const walked_stroke& w) {
        double run = 0;
        for (const clear_step& s : w.steps) {
            run = s.clear && !hides(cover, s.at) ? run + s.length : 0;
            if (run >= lines.shown[w.line])
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < lines.shown.size(); ++i)
        if (lines.shown[i] > 0 &&
            std::none_of(lines.walked.begin(), lines.walked.end(), [&](const walked_stroke& w) {
                return w.line == i && clear_of_it(w);
            }))
            return false;
    return true;
}

// The least share, of what each line that still shows must keep clear of
// a glyph that hides one, that the glyph leaves it.
double least_share_left(const std::vector<std::vector<point>>& glyph, point spot, const box& bounds,
                        lines_to_show& lines)
{
    hide_placed(lines);
    glyph_cover cover = cover_of(glyph, spot, bounds, lines.reach);
    per_line<double> longest{};
    for (const walked_stroke& w : lines.walked) {
        if (!(lines.shown[w.line] > 0))
            continue;
        double run = 0;
        for (const clear_step& s : w.steps) {
            run = s.clear && !hides(cover, s.at) ? run + s.length : 0;
            longest[w.line] = std::max(longest[w.line], run);
        }
    }
    double least = 1;
    for (std::size_t i = 0; i < lines.shown.size(); ++i)
        if (lines.shown[i] > 0)
            least = std::min(least, longest[i] / lines.shown[i]);
    return least;
}

// The first size, growing a few pixels at a time from the least and a
// first step, that runs over no mark nor glyph kept room for, stays on
// the canvas and leaves the lines that show seen; else, of those that
// hide one, the first that leaves them most, as a larger or smaller one
// may hide a stretch only a little shorter; else the first clear of them
// off the canvas, cut
// off at the edge of the view. A size off the canvas is asked of the
// marks only while no size is clear of them.
std::optional<glyph_shape> clear_size(const robot_leg& leg, double least, std::size_t first_step,
                                      const taken& t, const page_index& kept, lines_to_show& lines,
                                      std::size_t last_step = most_glyph_steps)
{
    std::optional<glyph_shape> hiding;
    double hiding_leaves = -1;
    std::optional<glyph_shape> off_canvas;
    for (std::size_t step = first_step; step <= last_step; ++step) {
        const glyph_shape shape =
            shape_of_turn(leg.turn, least + glyph_step * static_cast<double>(step));
        const std::vector<std::vector<point>> points = glyph_points(leg.spot, shape, leg.heading);
        const box bounds = glyph_bounds(points);
        const bool on = on_canvas(t, bounds);
        // Sizes only grow: once one hides a line, none past the room
        // leaves it seen.
        if (hiding && !fits_room(bounds, lines))
            break;
        if ((on || (!off_canvas && !hiding)) && glyph_clear(points, leg.spot, t, kept) &&
            locator_can_grow_round(bounds, leg.spot, t)) {
            if (!on)
                off_canvas = shape;
            else if (leaves_shown(points, leg.spot, bounds, lines))
                return shape;
            else if (const double leaves = least_share_left(points, leg.spot, bounds, lines);
                     leaves > hiding_leaves) {
                hiding = shape;
                hiding_leaves = leaves;
            }
        }
    }
    return hiding ? hiding : off_canvas;
}

// The first step a glyph grows by from its least radius at which a turn's
// glyph keeps off the marks and the chains of another, and leaves a
// locator it rings room to grow, on the canvas or off it; none within the
// steps.
std::optional<std::size_t> first_step_clear(const robot_leg& leg, double least, const taken& t,
                                            const page_index& chains)
{
    for (std::size_t step = 0; step <= most_glyph_steps; ++step) {
        const double radius = least + glyph_step * static_cast<double>(step);
        const std::vector<std::vector<point>> points =
            glyph_points(leg.spot, shape_of_turn(leg.turn, radius), leg.heading);
        if (glyph_clear(points, leg.spot, t, chains) &&
            locator_can_grow_round(glyph_bounds(points), leg.spot, t))
            return step;
    }
    return std::nullopt;
}

// The glyphs of the turns after line i at spots of their own, each at
// the least size it can take, the first clear of the marks, for the glyph
// of line i to keep room for: room kept for a smaller one, which the marks
// rule out, leaves it none.
std::vector<std::vector<point>> glyphs_after(const panel& v, const motion_plan_lines& plan,
                                             std::size_t i, const taken& t)
{
    std::vector<std::vector<point>> chains;
    for (std::size_t j = i + 1; j < plan.size(); ++j) {
        const robot_leg& leg = v.robot[j];
        if (!turns_elsewhere(v, plan, i, j))
            continue;
        const double least = least_radius_at(leg.spot, v.glyphs, t);
        const std::size_t step = first_step_clear(leg, least, t, index_of(mark_reach)).value_or(0);
        const glyph_shape shape =
            shape_of_turn(leg.turn, least + glyph_step * static_cast<double>(step));
        std::vector<std::vector<point>> drawn = glyph_points(leg.spot, shape, leg.heading);
        chains.insert(chains.end(), std::make_move_iterator(drawn.begin()),
                      std::make_move_iterator(drawn.end()));
    }
    return chains;
}

// Where a later glyph's sizes clear of the glyphs placed before it begin:
// for the least radius it had when they were asked, the first step.
struct sizes_from {
    double least;
    std::size_t step;
};

// For each later turn's glyph at another spot, the first size clear of
// the marks and of a glyph of line i, which it need not ask again; and
// whether some later glyph has none, as where the glyph rings its spot
// too closely to leave room inside and too widely to grow round.
struct later_sizes {
    per_line<std::optional<sizes_from>> from;
    bool one_left_none;
};

later_sizes sizes_round(const panel& v, const motion_plan_lines& plan, std::size_t i,
                        const taken& t, const std::vector<std::vector<point>>& chains)
{
    const page_index indexed = index_of_chains(chains);
    later_sizes later{};
    for (std::size_t j = i + 1; j < plan.size(); ++j) {
        if (!turns_elsewhere(v, plan, i, j))
            continue;
        const double least = least_radius_at(v.robot[j].spot, v.glyphs, t);
        const std::optional<std::size_t> step = first_step_clear(v.robot[j], least, t, indexed);
        later.one_left_none = later.one_left_none || !step;
        if (step)
            later.from[j] = sizes_from{least, *step};
    }
    return later;
}

// Where no size of line i's glyph is clear of all round it: the first
// clear of all but the locators at its spot, from the least round the
// marks alone; such a locator grows round it after.
std::optional<glyph_shape> clear_of_all_but_locators(const panel& v, std::size_t i, const taken& t,
                                                     lines_to_show& lines)
{
    const robot_leg& leg = v.robot[i];
    const auto at_spot = [&leg](const box& l) {
        return contains(l, leg.spot);
    };
    if (std::none_of(t.locators.begin(), t.locators.end(), at_spot))
        return std::nullopt;
    taken others = t;
    std::erase_if(others.locators, at_spot);
    std::erase_if(others.boxes, [&t, &at_spot](const box& b) {
        return at_spot(b) && std::any_of(t.locators.begin(), t.locators.end(), [&b](const box& l) {
                   return same_box(l, b);
               });
    });
    return clear_size(leg, least_radius_at(leg.spot, v.glyphs, others), 0, others,
                      index_of(mark_reach), lines, last_glyph_steps);
}

// Where no size of a glyph leaves the locators it rings room to grow round
// it: the first clear of all else, from the least, whose tie then crosses
// it, rather than one at its least size over marks and glyphs.
std::optional<glyph_shape> clear_of_all_but_room_round(const robot_leg& leg, double least,
                                                       const taken& t, lines_to_show& lines)
{
    taken unringed = t;
    unringed.locators.clear();
    return clear_size(leg, least, 0, unringed, index_of(mark_reach), lines, last_glyph_steps);
}

// The first size of a glyph that keeps room for the later glyphs at
// their least: within its usual growth, or where none is, grown on as one
// clear of nothing within it is, for the later glyph may ring a locator
// from a spot so far off that only a glyph wide enough to ring them both
// leaves it room.
std::optional<glyph_shape> clear_of_later(const robot_leg& leg, double least, std::size_t first,
                                          const taken& t, const page_index& later,
                                          lines_to_show& lines)
{
    if (const std::optional<glyph_shape> kept = clear_size(leg, least, first, t, later, lines))
        return kept;
    return clear_size(leg, least, most_glyph_steps + 1, t, later, lines, last_glyph_steps);
}

// The size of line i's glyph: the first clear of what is placed, from
// the sizes known to run into it, or where none is, the first of the
// larger sizes that is; where that would leave a later glyph at
// another spot no size clear of it, as a glyph grown round a mark close by
// may, the first clear of the later glyphs as small as they come too.
// Sizes that later glyphs are then known to run into are added to known.
glyph_shape glyph_size(const panel& v, const motion_plan_lines& plan, std::size_t i, const taken& t,
                       lines_to_show& lines, per_line<std::optional<sizes_from>>& known)
{
    const robot_leg& leg = v.robot[i];
    const double least = least_radius_at(leg.spot, v.glyphs, t);
    const sizes_from start = known[i].value_or(sizes_from{least, 0});
    const std::size_t first = start.least == least ? start.step : 0;
    const std::optional<glyph_shape> found =
        clear_size(leg, least, first, t, index_of(mark_reach), lines);
    if (!found) {
        const std::optional<glyph_shape> wider = clear_size(
            leg, least, most_glyph_steps + 1, t, index_of(mark_reach), lines, last_glyph_steps);
        if (wider)
            return *wider;
        if (const std::optional<glyph_shape> framed = clear_of_all_but_locators(v, i, t, lines))
            return *framed;
        return clear_of_all_but_room_round(leg, least, t, lines)
            .value_or(shape_of_turn(leg.turn, least));
    }
    const later_sizes later =
        sizes_round(v, plan, i, t, glyph_points(leg.spot, *found, leg.heading));
    if (later.one_left_none)
        if (const std::optional<glyph_shape> kept = clear_of_later(
                leg, least, first, t, index_of_chains(glyphs_after(v, plan, i, t)), lines))
            return *kept;
    for (std::size_t j = 0; j < plan.size(); ++j) {
        const std::optional<sizes_from>& from = later.from[j];
        if (from && (!known[j] || known[j]->least != from->least || known[j]->step < from->step))
            known[j] = from;
    }
    return *found;
}

} // namespace

std::vector<glyph_words> place_glyphs(panel& v, const motion_plan_lines& plan, taken& t,
                                      const box& room, const medium& m)
{
    std::vector<glyph_words> words;
    lines_to_show lines = lines_before_glyphs(v, t, room, m);
    // Where the sizes clear of the glyphs placed before begin.
    per_line<std::optional<sizes_from>> known{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const robot_leg& leg = v.robot[i];
        if (moves(plan[i]) || leg.turn == 0 || !leg.shown)
            continue;
        const glyph_shape shape = glyph_size(v, plan, i, t, lines, known);
        std::vector<std::vector<point>> chains = glyph_points(leg.spot, shape, leg.heading);
        lines.unhidden.push_back({chains, leg.spot});
        v.glyphs.push_back({i, leg.spot, shape.radius, leg.heading, shape.shown, shape.whole_turns,
                            colours[i], glyph_bounds(chains)});
        for (const std::vector<point>& chain : chains)
            add_chain(t.glyphs, chain);
        std::string said = words_of_shape(leg.turn, shape);
        if (!said.empty())
            words.push_back({v.glyphs.size() - 1, std::move(said)});
    }
    return words;
}

double glyph_reach(double radius, bool whole_turns)
{
    return arrow_radius(radius, whole_turns) + head_units_wide * glyph_stroke / 4;
}

// How far the glyphs of the turns on the spot from line first on reach,
// ringed round one spot, as they would be at the end.
double glyphs_reach(const motion_plan_lines& plan, std::size_t first)
{
    return glyphs_reach_from(plan, first, least_glyph);
}

double glyphs_reach_round(const motion_plan_lines& plan, point spot, const box& square)
{
    return glyphs_reach_from(plan, 0, least_round(spot, square, least_glyph));
}

// The room kept round the path: the margin, or more where the turns on
// the spot need it for their glyphs, ringed round one spot at worst.
double room_for_glyphs(const motion_plan_lines& plan)
{
    return std::max(margin, glyphs_reach(plan, 0) + 12);
}

// The glyphs round the end, which the heading arrow must clear: those of
// the turns after the last line that moves.
double end_glyphs_reach(const motion_plan_lines& plan)
{
    std::size_t after = 0;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (moves(plan[i]))
            after = i + 1;
    return glyphs_reach(plan, after);
}
