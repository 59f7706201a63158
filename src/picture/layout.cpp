// The picture's layout: the main view fitted to the path's shape, its
// lines, the insets, then a row of placers, each given what is already
// taken and adding what it places: turn glyphs, the heading arrow, the
// scale bar, labels, and last the legend.
#include "layout.hpp"
#include "caption.hpp"
#include "inset.hpp"
#include "palette.hpp"
#include "readable_numbers.hpp"
#include "strokes.hpp"
#include "trim.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// Room enough round a flat path for its labels, and for an inset.
constexpr double flattest_drawing = 150;
constexpr double swatch_room = 30;
// An arrowhead's length: a marker 10 units long at a quarter of the
// stroke's width per unit, on a 2.5-pixel stroke.
constexpr double head_length = 12.5;
constexpr double widest_glyph = 30;
constexpr double least_glyph = 16;

// What is already on the drawing: boxes of marks and words, inset frames,
// and the main view's strokes as chains of points.
struct taken {
    box canvas;
    std::vector<box> boxes;
    std::vector<box> frames;
    // The lines, which words may cross where nothing else will do.
    std::vector<std::vector<point>> lines;
    // Locators' ties and leaders, and the glyphs, their heads outlined,
    // with their wider strokes: nothing may cross them.
    std::vector<std::vector<point>> marks;
    std::vector<std::vector<point>> glyphs;
    // The locators, which are among the boxes: a number's leader may
    // leave one that its line runs in.
    std::vector<box> locators;
};

bool hits_lines(const taken& t, const box& b)
{
    return std::any_of(t.lines.begin(), t.lines.end(), [&b](const std::vector<point>& chain) {
        return crosses(b, chain);
    });
}

bool hits_boxes(const std::vector<box>& boxes, const box& b)
{
    return std::any_of(boxes.begin(), boxes.end(), [&b](const box& other) {
        return overlap(b, other);
    });
}

bool on_canvas(const taken& t, const box& b)
{
    return contains(grown(t.canvas, -2), b);
}

// Whether a box is free: on the canvas, clear of every box and frame, and
// of the lines too where mind_lines.
bool hits_marks(const taken& t, const box& b)
{
    const auto crossed = [&b](double by) {
        return [&b, by](const std::vector<point>& chain) {
            return crosses(grown(b, by), chain);
        };
    };
    return std::any_of(t.marks.begin(), t.marks.end(), crossed(2)) ||
           std::any_of(t.glyphs.begin(), t.glyphs.end(), crossed(3));
}

bool free_for(const taken& t, const box& b, bool mind_lines)
{
    return on_canvas(t, b) && !hits_boxes(t.boxes, b) && !hits_boxes(t.frames, grown(b, 3)) &&
           !hits_marks(t, b) && !(mind_lines && hits_lines(t, b));
}

// How near a point comes to any of the chains.
double nearest(point p, const std::vector<std::vector<point>>& chains)
{
    double least = HUGE_VAL;
    for (const std::vector<point>& chain : chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            least = std::min(least, distance_to(p, chain[k], chain[k + 1]));
    return least;
}

// Whether any of the chains comes nearer a point than reach: each stretch
// passed over at once where its box lies further off.
bool within(point p, const std::vector<std::vector<point>>& chains, double reach)
{
    for (const std::vector<point>& chain : chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            const point a = chain[k];
            const point b = chain[k + 1];
            if (p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
                p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach)
                continue;
            if (distance_to(p, a, b) < reach)
                return true;
        }
    return false;
}

// A circle as a closed chain of so many stretches.
std::vector<point> circle_chain(point centre, double radius, int stretches)
{
    std::vector<point> circle;
    for (int k = 0; k <= stretches; ++k)
        circle.push_back({centre.x + radius * std::cos(two_pi * k / stretches),
                          centre.y + radius * std::sin(two_pi * k / stretches)});
    return circle;
}

double nearest_mark(point p, const taken& t)
{
    return std::min(nearest(p, t.marks), nearest(p, t.glyphs));
}

// The main view, as large as fits, and a drawing no taller and no wider
// than the path needs at that scale, though as wide as least_width, with
// the path in its middle; room added for insets goes above the path.
struct fitted {
    view main;
    double width;
    double height;
};

fitted fit_drawing(const extent& world, double least_height, double least_width, double room)
{
    const double right = drawing_width - room;
    const view widest = fit(world, {room, room, right, tallest_drawing - room});
    const double span_x =
        std::min((world.max_x - world.min_x) * widest.scale, drawing_width - 2 * room);
    const double span_y =
        std::min((world.max_y - world.min_y) * widest.scale, tallest_drawing - 2 * room);
    // Taller than the tallest only where insets beside it need the room.
    const double height = std::max(least_height, std::min(span_y + 2 * room, tallest_drawing));
    const double width = std::max(least_width, span_x + 2 * room);
    // The widest view's scale, since the band fits the path at it; fitted
    // again to a band of no height, a flat path would get a scale of 0.
    const double path_top = std::max(room, height - room - span_y);
    fitted f{widest, width, height};
    f.main.screen_centre = {width / 2, (path_top + height - room) / 2};
    return f;
}

bool finite(point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Whether every stroke lands on the page in numbers SVG can hold.
bool all_finite(const std::vector<line_stroke>& strokes)
{
    return std::all_of(strokes.begin(), strokes.end(), [](const line_stroke& s) {
        return finite(s.path.from) &&
               std::all_of(s.path.pieces.begin(), s.path.pieces.end(), [](const stroke_piece& p) {
                   return finite(p.to) && std::isfinite(p.radius);
               });
    });
}

std::vector<std::vector<point>> chains_of(const std::vector<line_stroke>& strokes)
{
    std::vector<std::vector<point>> chains;
    chains.reserve(strokes.size());
    std::transform(strokes.begin(), strokes.end(), std::back_inserter(chains),
                   [](const line_stroke& s) {
                       return stroke_points(s.path, 4);
                   });
    return chains;
}

// The start's ring and the end's dot; where they would touch, the ring
// grows round the dot.
void place_ends(scene_view& v, point start, point end)
{
    const double dx = std::fabs(start.x - end.x);
    const double dy = std::fabs(start.y - end.y);
    v.start = ring_mark{start, std::max(dx, dy) < 15 ? std::hypot(dx, dy) + 9 : 6, 2};
    v.end = dot_mark{end, 5};
}

box ring_box(const ring_mark& r)
{
    return around(r.at, r.radius + 2, r.radius + 2);
}

box dot_box(const dot_mark& d)
{
    return around(d.at, d.radius + 2, d.radius + 2);
}

// The arrow's box: its shaft, and its head, 10 pixels wide, at to.
box arrow_bounds(point from, point to)
{
    return {std::min(from.x - 2, to.x - 6), std::min(from.y - 2, to.y - 6),
            std::max(from.x + 2, to.x + 6), std::max(from.y + 2, to.y + 6)};
}

// Where the heading arrow may stand, best first: along the heading just
// clear of the end's marks, then shorter, then moved to either side.
std::vector<heading_arrow> arrow_places(const scene_view& main, double heading, double clear)
{
    const point facing = facing_on_screen(heading);
    const point side = {-facing.y, facing.x};
    const point end = main.end->at;
    // Clear of the dot, or of the start ring round it, on the diagonal too.
    const double reach =
        main.start->radius == 6 ? 7 : main.start->radius + 2 + distance(main.start->at, end);
    const double gap = std::max({14.0, 1.45 * reach + 2, clear});
    std::vector<heading_arrow> places;
    for (const double length : {30.0, 18.0, 10.0})
        for (const double shift : {0.0, 9.0, -9.0, 18.0, -18.0, 27.0, -27.0, 40.0, -40.0}) {
            const point from = {end.x + gap * facing.x + shift * side.x,
                                end.y + gap * facing.y + shift * side.y};
            const point to = {from.x + length * facing.x, from.y + length * facing.y};
            places.push_back({from, to, arrow_bounds(from, to)});
        }
    return places;
}

// The heading arrow: the first place clear of everything, then the first
// clear of all but lines, then the first on the canvas.
heading_arrow place_arrow(taken& t, const std::vector<heading_arrow>& places)
{
    for (const bool mind_lines : {true, false}) {
        const auto found = std::find_if(places.begin(), places.end(), [&](const heading_arrow& p) {
            return free_for(t, p.bounds, false) &&
                   !(mind_lines && hits_lines(t, grown(p.bounds, -2)));
        });
        if (found != places.end())
            return *found;
    }
    // Nowhere free on the drawing: the first place that would be, were the
    // drawing taller or wider, and the drawing made so.
    taken larger = t;
    larger.canvas.bottom += tallest_drawing;
    larger.canvas.right += tallest_drawing;
    const auto grows =
        std::find_if(places.begin(), places.end(), [&larger](const heading_arrow& p) {
            return free_for(larger, p.bounds, false);
        });
    if (grows != places.end()) {
        t.canvas.bottom = std::max(t.canvas.bottom, grows->bounds.bottom + 8);
        t.canvas.right = std::max(t.canvas.right, grows->bounds.right + 8);
        return *grows;
    }
    const auto inside = std::find_if(places.begin(), places.end(), [&t](const heading_arrow& p) {
        return on_canvas(t, p.bounds);
    });
    return inside != places.end() ? *inside : places.front();
}

// A glyph's radius and sweep for a turn: to scale where that leaves a
// body twice as long as its head, within the widest radius; else the
// least such body, and words say the angle.
struct glyph_shape {
    double radius;
    double shown;
    bool whole_turns;
    std::string words;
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
    glyph_shape shape{radius, sign * (to_scale ? drawn : needed / radius), whole_turns, {}};
    if (whole_turns)
        shape.words = fmt::format("{} turn{}", readable(turns, 16), turns == 1 ? "" : "s") +
                      (rest > 0 ? " and " + readable(rest, 3) + " rad" : "");
    else if (!to_scale)
        shape.words = readable(size, 3) + " rad";
    return shape;
}

// A glyph as chains of points: its arc with the outline of its head, and
// its circle for whole turns.
std::vector<std::vector<point>> glyph_points(point spot, const glyph_shape& shape,
                                             double from_heading)
{
    std::vector<point> arc;
    const double radius = shape.whole_turns ? shape.radius + 6 : shape.radius;
    for (int k = 0; k <= 32; ++k) {
        const double heading = from_heading + shape.shown * k / 32;
        arc.push_back({spot.x + radius * std::cos(heading), spot.y - radius * std::sin(heading)});
    }
    // The head: its tip a little past the arc's end along the tangent, its
    // wings back along it and to either side, as the marker draws them.
    const double end = from_heading + shape.shown;
    const double way = shape.shown < 0 ? -1 : 1;
    const point ahead = {-way * std::sin(end), -way * std::cos(end)};
    const point side = {-ahead.y, ahead.x};
    const point at = arc.back();
    const point tip = {at.x + 2.5 * ahead.x, at.y + 2.5 * ahead.y};
    const point base = {at.x - 10 * ahead.x, at.y - 10 * ahead.y};
    const std::array<point, 4> head = {tip, point{base.x + 6.25 * side.x, base.y + 6.25 * side.y},
                                       point{base.x - 6.25 * side.x, base.y - 6.25 * side.y}, tip};
    arc.insert(arc.end(), head.begin(), head.end());
    std::vector<std::vector<point>> chains = {arc};
    if (shape.whole_turns) {
        chains.push_back(circle_chain(spot, shape.radius, 32));
    }
    return chains;
}

// The box of a glyph's points, grown for its stroke.
box glyph_bounds(const std::vector<std::vector<point>>& chains)
{
    box b = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const std::vector<point>& chain : chains)
        for (const point& p : chain)
            b = united(b, around(p, 0, 0));
    return grown(b, 2);
}

// Whether a glyph keeps off the canvas's edge and every box, by its
// stroke and its head: a circle may run round a mark, not over it.
bool glyph_clear(const std::vector<std::vector<point>>& chains, point spot, const taken& t,
                 bool on_page)
{
    const auto clear = [&t, spot, on_page](point p) {
        return (!on_page || contains(grown(t.canvas, -4), p)) && nearest_mark(p, t) > 4 &&
               std::none_of(t.frames.begin(), t.frames.end(),
                            [p](const box& f) {
                                return contains(grown(f, 3), p);
                            }) &&
               std::none_of(t.boxes.begin(), t.boxes.end(), [p, spot](const box& b) {
                   return !contains(b, spot) && contains(grown(b, 3), p);
               });
    };
    return std::all_of(chains.begin(), chains.end(), [&clear](const std::vector<point>& chain) {
        return std::all_of(chain.begin(), chain.end(), clear);
    });
}

// The turns on the spot that a view shows, each round its spot, further
// out for each turn made there before, outside the start ring; returns
// the words of those not drawn to scale, for labels.
struct glyph_words {
    std::size_t glyph;
    std::string words;
};

std::vector<glyph_words> place_glyphs(scene_view& v, const motion_plan_lines& plan, taken& t)
{
    std::vector<glyph_words> words;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const robot_leg& leg = v.robot[i];
        if (moves(plan[i]) || leg.turn == 0 || !leg.shown)
            continue;
        double least = least_glyph;
        for (const turn_glyph& g : v.glyphs)
            if (distance(g.spot, leg.spot) < 6)
                least = std::max(least, g.radius + (g.whole_turns ? 20 : 14));
        // Round the marks and the locator at its spot, clear of their edges.
        for (const box& b : t.boxes)
            if (contains(b, leg.spot))
                least = std::max(least,
                                 std::hypot(std::max(leg.spot.x - b.left, b.right - leg.spot.x),
                                            std::max(leg.spot.y - b.top, b.bottom - leg.spot.y)) +
                                     8);
        // Where it would run over a mark or leave the canvas, it grows, a
        // few pixels at a time; else the first size clear of the rest, cut
        // off at the edge of the view.
        const auto first_clear = [&](bool on_page) -> std::optional<glyph_shape> {
            for (int step = 0; step <= 25; ++step) {
                const glyph_shape shape = shape_of_turn(leg.turn, least + 4 * step);
                if (glyph_clear(glyph_points(leg.spot, shape, leg.heading), leg.spot, t, on_page))
                    return shape;
            }
            return std::nullopt;
        };
        std::optional<glyph_shape> found = first_clear(true);
        if (!found)
            found = first_clear(false);
        const glyph_shape shape = found.value_or(shape_of_turn(leg.turn, least));
        std::vector<std::vector<point>> chains = glyph_points(leg.spot, shape, leg.heading);
        v.glyphs.push_back({i, leg.spot, shape.radius, leg.heading, shape.shown, shape.whole_turns,
                            colours[i], glyph_bounds(chains)});
        t.glyphs.insert(t.glyphs.end(), chains.begin(), chains.end());
        if (!shape.words.empty())
            words.push_back({v.glyphs.size() - 1, shape.words});
    }
    return words;
}

// The scale bar, for a path that moves at all: in the bottom left corner
// of the drawing, or the first other place along its bottom clear of
// everything drawn; with none, in a band of its own below the drawing.
std::optional<scale_mark> place_scale_bar(const taken& t, double scale, double& drawing_height)
{
    const double length = round_length(160 / scale);
    const double pixels = length * scale;
    // A path longer than any double's length has no bar to measure it by.
    if (!std::isfinite(pixels) || !(pixels > 0))
        return std::nullopt;
    const std::string words = readable(length, 6);
    const double half = std::max(pixels, words_width(words)) / 2;
    const double right = t.canvas.right - margin - pixels;
    // Below what is drawn, not the room kept round it for marks elsewhere.
    double lowest = -HUGE_VAL;
    for (const auto* chains : {&t.lines, &t.glyphs, &t.marks})
        for (const std::vector<point>& chain : *chains)
            for (const point& p : chain)
                lowest = std::max(lowest, p.y);
    for (const auto* boxes : {&t.boxes, &t.frames})
        for (const box& b : *boxes)
            lowest = std::max(lowest, b.bottom);
    const double bottom = std::min(drawing_height - margin / 2, lowest + margin);
    const auto bounds = [pixels, half](point left) {
        const double middle = left.x + pixels / 2;
        return box{middle - half - 2, left.y - 22, middle + half + 2, left.y + 2};
    };
    // Along the bottom, the corners first: at the top it could stand far
    // from all else.
    std::vector<point> places = {{margin, bottom}, {right, bottom}};
    for (int step = 1; margin + 16 * step < right; ++step)
        places.push_back({margin + 16 * step, bottom});
    for (const point left : places)
        if (free_for(t, bounds(left), true))
            return scale_mark{left, pixels, words, bounds(left)};
    drawing_height += 32;
    const point below = {margin, drawing_height - 6};
    return scale_mark{below, pixels, words, bounds(below)};
}

box label_box(point at, std::string_view words)
{
    const double half = words_width(words) / 2;
    return {at.x - half, at.y - 12, at.x + half, at.y + 4};
}

// Whether a leader from a mark to a label would cross a label, the scale
// bar or another leader already placed.
bool leader_crosses(const taken& t, const scene& s, point from, point to)
{
    if (s.bar && crosses(s.bar->bounds, from, to))
        return true;
    // Clear of glyphs, ties and other leaders, of frames, and of the marks
    // but the one it leaves.
    for (const point p : points_along(from, to, 2)) {
        if (nearest_mark(p, t) < 3 ||
            std::any_of(t.frames.begin(), t.frames.end(),
                        [p](const box& f) {
                            return contains(grown(f, 2), p);
                        }) ||
            std::any_of(t.boxes.begin(), t.boxes.end(), [p, from](const box& b) {
                return !contains(grown(b, 1), from) && contains(b, p);
            }))
            return true;
    }
    return std::any_of(s.labels.begin(), s.labels.end(), [&](const placed_label& l) {
        return crosses(grown(l.bounds, 1), from, to);
    });
}

// A label near its mark, whose box is mark_box: first in the preferred
// direction, then round it and further out, clear of everything drawn; a
// label that stands far off gets a leader from the mark's edge, which
// crosses no other label or mark.  Never dropped: with nowhere clear of
// the lines, it keeps clear of the marks and labels at least.
std::optional<placed_label> place_label(const taken& t, const scene& s, point mark,
                                        double mark_radius, double preferred, std::string& words)
{
    for (const bool mind_lines : {true, false})
        for (const double away : {22.0, 32.0, 44.0, 60.0, 80.0, 110.0, 150.0, 200.0, 270.0})
            for (int step = 0; step < 16; ++step) {
                const double side = step % 2 == 0 ? 1.0 : -1.0;
                const double turn = side * std::floor((step + 1) / 2.0) * two_pi / 16;
                const double direction = preferred + turn;
                const double out = away + mark_radius;
                const point at = {mark.x + out * std::cos(direction),
                                  mark.y + 5 + out * std::sin(direction)};
                const box b = label_box(at, words);
                if (!free_for(t, b, mind_lines) || (mind_lines && hits_lines(t, grown(b, 2))))
                    continue;
                if (away <= 44)
                    return placed_label{at, words, b, std::nullopt};
                // From the mark's edge to the label's nearest side.
                const point to = {at.x, at.y < mark.y ? b.bottom : b.top};
                const double length = std::hypot(to.x - mark.x, to.y - mark.y);
                const point from = {mark.x + (to.x - mark.x) * (mark_radius + 2) / length,
                                    mark.y + (to.y - mark.y) * (mark_radius + 2) / length};
                if (leader_crosses(t, s, from, to))
                    continue;
                return placed_label{at, words, b, leader{from, to, false}};
            }
    return std::nullopt;
}

// A label with nowhere free near its mark: in a band of its own below
// the drawing, tied to the mark by a leader.
placed_label below_drawing(taken& t, const scene& s, point mark, double mark_radius,
                           std::string words)
{
    t.canvas.bottom += 24;
    const double half = words_width(words) / 2;
    const auto at_x = [&](double x) {
        const point at = {std::clamp(x, half + 4, t.canvas.right - half - 4), t.canvas.bottom - 8};
        const box b = label_box(at, words);
        const point to = {at.x, b.top};
        const double length = std::max(1.0, std::hypot(to.x - mark.x, to.y - mark.y));
        const point from = {mark.x + (to.x - mark.x) * (mark_radius + 2) / length,
                            mark.y + (to.y - mark.y) * (mark_radius + 2) / length};
        return placed_label{at, words, b, leader{from, to, false}};
    };
    // Under the mark, or as near it as the leader keeps clear of the rest.
    for (int step = 0; step < 24; ++step) {
        const double side = step % 2 == 0 ? 1.0 : -1.0;
        placed_label label = at_x(mark.x + side * std::floor((step + 1) / 2.0) * 30);
        if (!leader_crosses(t, s, label.tie->from, label.tie->to))
            return label;
    }
    return at_x(mark.x);
}

// Points of what draws a line in a view, inside it, from the middle of
// the line out: its strokes, or the arc of its glyph.
std::vector<point> anchors_of(const scene_view& v, std::size_t line)
{
    std::vector<point> along;
    for (const line_stroke& s : v.strokes)
        if (s.line == line && s.role == stroke_role::line) {
            const std::vector<point> points = stroke_points(s.path, 4);
            along.insert(along.end(), points.begin(), points.end());
        }
    for (const turn_glyph& g : v.glyphs)
        if (g.line == line) {
            const double radius = g.whole_turns ? g.radius + 6 : g.radius;
            for (int k = 0; k <= 16; ++k) {
                const double heading = g.from_heading + g.shown * k / 16;
                along.push_back(
                    {g.spot.x + radius * std::cos(heading), g.spot.y - radius * std::sin(heading)});
            }
        }
    std::erase_if(along, [&v](point p) {
        return !contains(grown(v.area, -4), p);
    });
    // At most two dozen, spread along it, from the middle out.
    std::vector<point> anchors;
    if (along.empty())
        return anchors;
    const std::size_t step = along.size() / 24 + 1;
    const std::size_t middle = along.size() / 2;
    anchors.push_back(along[middle]);
    for (std::size_t out = step; out <= middle || middle + out < along.size(); out += step) {
        if (middle + out < along.size())
            anchors.push_back(along[middle + out]);
        if (out <= middle)
            anchors.push_back(along[middle - out]);
    }
    return anchors;
}

// Whether a number's leader keeps off the leaders and ties, frames and
// boxes, and off the glyphs too where mind_glyphs: a number for a glyph
// ringed inside others has to cross them.
bool leader_clear(const taken& t, point from, point to, bool mind_glyphs)
{
    const std::vector<point> points = points_along(from, to, 2);
    // It may leave a locator its line runs in, round a glyph perhaps.
    const auto left = [&t, from](const box& b) {
        return contains(grown(b, 1), from) &&
               std::any_of(t.locators.begin(), t.locators.end(), [&b](const box& l) {
                   return l.left == b.left && l.top == b.top && l.right == b.right &&
                          l.bottom == b.bottom;
               });
    };
    return std::none_of(points.begin(), points.end(), [&t, mind_glyphs, &left](point p) {
        return within(p, t.marks, 3) || (mind_glyphs && within(p, t.glyphs, 3)) ||
               std::any_of(t.frames.begin(), t.frames.end(),
                           [p](const box& f) {
                               return contains(grown(f, 2), p);
                           }) ||
               std::any_of(t.boxes.begin(), t.boxes.end(), [p, &left](const box& b) {
                   return contains(grown(b, 1), p) && !left(b);
               });
    });
}

// A line's number: the place nearest its line, its middle first, that is
// clear of every line, mark, word and frame; a number that stands more
// than a few pixels off gets a leader to the line.
std::optional<number_disc> place_number(const taken& t, const std::vector<point>& anchors,
                                        std::size_t line)
{
    constexpr double bare = 12;
    for (const bool mind_glyphs : {true, false})
        for (const double gap :
             {3.0, 7.0, 12.0, 18.0, 26.0, 36.0, 48.0, 62.0, 70.0, 90.0, 120.0, 160.0, 220.0})
            for (const point anchor : anchors)
                for (int step = 0; step < 16; ++step) {
                    const double direction = two_pi * step / 16;
                    const point way = {std::cos(direction), std::sin(direction)};
                    const double out = gap + number_radius + 1;
                    const point at = {anchor.x + out * way.x, anchor.y + out * way.y};
                    const box b = around(at, number_radius + 1, number_radius + 1);
                    // Round, it keeps off a slanting line that its box would cross.
                    if (!free_for(t, b, false) || within(at, t.lines, number_radius + 4))
                        continue;
                    if (gap <= bare && mind_glyphs)
                        return number_disc{line, at, colours[line], std::nullopt, b};
                    if (gap <= bare)
                        continue;
                    const leader tie = {
                        {anchor.x + 5 * way.x, anchor.y + 5 * way.y},
                        {at.x - (number_radius + 1) * way.x, at.y - (number_radius + 1) * way.y},
                        false};
                    if (leader_clear(t, tie.from, tie.to, mind_glyphs))
                        return number_disc{line, at, colours[line], tie, b};
                }
    return std::nullopt;
}

// The numbers of the lines a view is home to, each taken once placed.
void place_numbers(scene_view& v, const per_line<bool>& home, taken& t)
{
    for (std::size_t i = 0; i < home.size(); ++i) {
        if (!home[i])
            continue;
        const std::optional<number_disc> placed = place_number(t, anchors_of(v, i), i);
        if (!placed)
            continue;
        t.boxes.push_back(placed->bounds);
        // Its round edge too, for leaders that leave a box it corners.
        t.marks.push_back(circle_chain(placed->at, number_radius + 1, 16));
        if (placed->tie)
            t.marks.push_back({placed->tie->from, placed->tie->to});
        v.numbers.push_back(*placed);
    }
}

// Words broken at spaces into lines no wider than room.
std::vector<std::string> wrapped(const std::string& words, double room)
{
    std::vector<std::string> lines = {""};
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t space = std::min(words.find(' ', at + 1), words.size());
        const std::string word = words.substr(at, space - at);
        if (!lines.back().empty() && words_width(lines.back() + word) > room) {
            lines.push_back(word.substr(1));
        }
        else {
            lines.back() += word;
        }
        at = space;
    }
    return lines;
}

// Whether some view draws a line: a stroke of it, or a glyph for a turn.
bool drawn_anywhere(const std::vector<scene_view>& views, std::size_t line)
{
    return std::any_of(views.begin(), views.end(), [line](const scene_view& v) {
        return std::any_of(v.strokes.begin(), v.strokes.end(),
                           [line](const line_stroke& s) {
                               return s.line == line && s.role == stroke_role::line;
                           }) ||
               std::any_of(v.glyphs.begin(), v.glyphs.end(), [line](const turn_glyph& g) {
                   return g.line == line;
               });
    });
}

// How wide the picture must be for its legend: as wide as its widest row,
// the rows broken where they would make it wider than the widest drawing.
// Rows broken again at that width break at the same words.
double legend_needs(const caption_words& words, bool key_turns)
{
    const double room = drawing_width - 2 * margin - swatch_room;
    const key_entry& last = key_entries[key_turns ? 3 : 2];
    double right = last.name + words_width(last.words);
    for (const std::string& line : words.lines)
        for (const std::string& part : wrapped(line, room))
            right = std::max(right, margin + swatch_room + words_width(part));
    for (const std::string& sentence : words.population)
        for (const std::string& part : wrapped(sentence, room + swatch_room))
            right = std::max(right, margin + words_width(part));
    return std::ceil(right + margin);
}

void lay_out_legend(scene& s, const motion_plan_lines& plan, const population_reading& reading,
                    const line_views& shown)
{
    const caption_words words = caption_for(plan, reading, shown);
    s.width = std::max(s.width, legend_needs(words, s.key_turns));
    const double room = s.width - 2 * margin - swatch_room;
    double rows = 0;
    const auto add = [&s, &rows](legend_row row) {
        row.baseline = (rows + 1) * legend_line;
        rows += row.key ? 1 : std::max(1.0, static_cast<double>(row.lines.size()));
        s.legend.push_back(std::move(row));
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool drawn = !shown.too_small[i] && drawn_anywhere(s.views, i);
        add({drawn ? std::optional<std::size_t>(i) : std::nullopt, colours[i],
             run_length(plan[i]) < 0, false, wrapped(words.lines[i], room), 0,
             margin + swatch_room});
    }
    add({std::nullopt, nullptr, false, true, {}, 0, margin});
    for (const std::string& sentence : words.population)
        add({std::nullopt, nullptr, false, false, wrapped(sentence, room + swatch_room), 0,
             margin});
    s.height = s.legend_top + rows * legend_line + 20;
}

// The main view and its lines, and the insets, with the drawing made
// taller, once or twice, where the insets beside it need more.
struct views_laid {
    fitted drawing;
    // The room kept round the path.
    double room;
    scene_view main;
    inset_plan insets;
};

// How far the glyphs of the turns on the spot from line first on reach,
// ringed round one spot, as they would be at the end.
double glyphs_reach(const motion_plan_lines& plan, std::size_t first)
{
    double least = least_glyph;
    double reach = 0;
    for (std::size_t i = first; i < plan.size(); ++i)
        if (!moves(plan[i]) && sweep(plan[i]) != 0) {
            const glyph_shape shape = shape_of_turn(sweep(plan[i]), least);
            reach = shape.radius + (shape.whole_turns ? 12 : 6);
            least = shape.radius + (shape.whole_turns ? 20 : 14);
        }
    return reach;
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

std::optional<views_laid> lay_out_views(const traced_plan& traced, const motion_plan_lines& plan,
                                        double least_room, double beside_gap,
                                        const per_line<bool>& covered, double least_width)
{
    double least = flattest_drawing;
    double room = std::max(room_for_glyphs(plan), least_room);
    views_laid laid{};
    // Made taller once or twice where the insets need it, and given more
    // room once where the arrow does.
    for (int attempt = 0; attempt < 6; ++attempt) {
        laid.drawing = fit_drawing(traced.world, least, least_width, room);
        const box drawing = {0, 0, laid.drawing.width, laid.drawing.height};
        const view& main = laid.drawing.main;
        const lines_drawn lines = draw_lines({main,
                                              traced.poses,
                                              {line_part::whole, line_part::whole, line_part::whole,
                                               line_part::whole, line_part::whole}},
                                             plan, drawing);
        if (!all_finite(lines.strokes))
            return std::nullopt;
        laid.main = scene_view{drawing, main.scale,  std::nullopt, {}, lines.strokes, {}, {}, {},
                               {},      lines.robot, {},           0};
        const pose& end = traced.poses.back();
        place_ends(laid.main, on_screen(main, {0, 0}), on_screen(main, {end.x, end.y}));
        laid.main.robot_end = laid.main.end->at;
        laid.main.robot_end_heading = normal_heading(end.heading);
        // The heading arrow's first choice; the scale bar finds its own
        // place once the insets have theirs.
        const heading_arrow first =
            arrow_places(laid.main, laid.main.robot_end_heading, end_glyphs_reach(plan) + 4)
                .front();
        // Room round the path for the arrow, which stands further off where
        // the start ring has grown round the end dot.
        const double arrow_reach = distance(laid.main.end->at, first.to) + 4;
        if (arrow_reach > room && attempt == 0) {
            room = arrow_reach;
            continue;
        }
        // The arrow may have to stand further off, round a locator at the
        // end: the insets keep clear of that too.
        const heading_arrow further =
            arrow_places(laid.main, laid.main.robot_end_heading, end_glyphs_reach(plan) + 44)
                .front();
        main_view clear_of = {main,
                              drawing,
                              chains_of(lines.strokes),
                              {ring_box(*laid.main.start), dot_box(*laid.main.end)},
                              {},
                              {grown(first.bounds, 4), grown(further.bounds, 4)},
                              {},
                              beside_gap};
        // A line seen for less than this, what covers it counted, is
        // enlarged in an inset.
        for (std::size_t i = 0; i < plan.size(); ++i)
            clear_of.unseen[i] =
                moves(plan[i]) &&
                (covered[i] ||
                 longest_clear(lines.strokes, i, {dot_box(*laid.main.end)}) < seen_stretch);
        // And of the glyphs the turns on the spot will get, at the most.
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (!moves(plan[i]) && sweep(plan[i]) != 0) {
                const double reach = glyphs_reach(plan, 0) + 12;
                clear_of.glyph_room.push_back(around(laid.main.robot[i].spot, reach, reach));
            }
        laid.insets = insets_for(clear_of, traced, plan);
        double needed = least;
        for (const inset_place& detail : laid.insets.insets)
            needed = std::max(needed, detail.frame.bottom + margin / 2);
        if (needed <= laid.drawing.height)
            break;
        least = needed;
    }
    laid.room = room;
    return laid;
}

// An inset as a view: its frame, locator and bar, and the path in it.
// The square round the place an inset enlarges, 16 pixels across, or
// wide enough to hold the main view's start and end marks there whole.
box locator_round(point spot, const scene_view& main)
{
    double half = 8;
    // Twice over: a mark taken in may bring the square to the other.
    for (int pass = 0; pass < 2; ++pass)
        for (const box& mark : {ring_box(*main.start), dot_box(*main.end)})
            if (overlap(around(spot, half + 1, half + 1), mark))
                half =
                    std::max({half, std::fabs(mark.left - spot.x), std::fabs(mark.right - spot.x),
                              std::fabs(mark.top - spot.y), std::fabs(mark.bottom - spot.y)}) +
                    1;
    return around(spot, half, half);
}

// The locator's tie: from a corner or side's middle of the square to one
// of the frame, the shortest that keeps well clear of the glyphs, marks,
// boxes and other insets.  Where none does, the one that runs over the
// fewest of them, and over no other inset where it can: clear says which.
struct routed_tie {
    leader tie;
    bool clear;
};

routed_tie tie_round(const box& locator, const box& frame, const taken& t)
{
    const auto corners = [](const box& b) {
        const double middle_x = (b.left + b.right) / 2;
        const double middle_y = (b.top + b.bottom) / 2;
        return std::array<point, 8>{point{b.left, b.top},    point{b.right, b.top},
                                    point{b.left, b.bottom}, point{b.right, b.bottom},
                                    point{middle_x, b.top},  point{middle_x, b.bottom},
                                    point{b.left, middle_y}, point{b.right, middle_y}};
    };
    // How badly a tie runs: over other insets, over marks and boxes, and
    // near them; then how long it is.
    using badness = std::array<double, 4>;
    std::optional<std::pair<badness, leader>> best;
    for (const point from : corners(locator))
        for (const point to : corners(frame)) {
            if (crosses(grown(frame, -1), from, to) || crosses(grown(locator, -1), from, to))
                continue;
            badness bad = {0, 0, 0, distance(from, to)};
            for (const point p : points_along(from, to, 2)) {
                const bool in_box =
                    std::any_of(t.boxes.begin(), t.boxes.end(), [p, from](const box& b) {
                        return contains(b, p) && !contains(b, from);
                    });
                const bool near_box =
                    std::any_of(t.boxes.begin(), t.boxes.end(), [p, from](const box& b) {
                        return contains(grown(b, 2), p) && !contains(b, from);
                    });
                const bool in_frame =
                    std::any_of(t.frames.begin(), t.frames.end(), [p, &frame](const box& f) {
                        return contains(f, p) && !contains(frame, p);
                    });
                const double mark = nearest_mark(p, t);
                bad[0] += in_frame ? 1 : 0;
                bad[1] += in_box || mark < 3 ? 1 : 0;
                bad[2] += near_box || mark <= 9 ? 1 : 0;
            }
            if (!best || bad < best->first)
                best = std::pair{bad, leader{from, to, true}};
        }
    if (!best)
        return {{{locator.right, locator.top}, {frame.left, frame.bottom}, true}, false};
    const badness& bad = best->first;
    return {best->second, bad[0] == 0 && bad[1] == 0 && bad[2] == 0};
}

scene_view inset_view(const inset_place& detail, std::size_t number, const motion_plan_lines& plan,
                      const scene_view& main, const per_line<bool>& numbered)
{
    const view& v = detail.lines.shown;
    const lines_drawn lines = draw_lines(detail.lines, plan, detail.area);
    const box& f = detail.frame;
    const double length = inset_bar_length(detail);
    const double pixels = length * v.scale;
    const point bar_left = {f.right - 10 - pixels, f.bottom - 4};
    const std::string words = readable(length, 6);
    const double half = std::max(pixels, words_width(words)) / 2;
    const box bar_box = {bar_left.x + pixels / 2 - half, bar_left.y - 22,
                         bar_left.x + pixels / 2 + half, bar_left.y + 2};
    // The tie is routed once the glyphs are placed.
    inset_frame frame = {f,
                         detail.area,
                         locator_round(detail.spot, main),
                         {},
                         {f.left + 8, f.bottom - 9},
                         {bar_left, pixels, words, bar_box},
                         fmt::format("inset-{}", number)};
    scene_view view_of{detail.area, v.scale, frame, detail.small, lines.strokes, {}, {}, {}, {},
                       lines.robot, {},      0};
    const std::array<pose, 6>& poses = detail.lines.poses;
    const point start = on_screen(v, {poses[0].x, poses[0].y});
    const point end = on_screen(v, {poses[5].x, poses[5].y});
    if (contains(detail.area, start))
        view_of.start = ring_mark{start, 4, 1.5};
    if (contains(detail.area, end))
        view_of.end = dot_mark{end, 3.5};
    // The robot may show in part where the end lies just outside the view.
    if (contains(grown(detail.area, 14), end)) {
        view_of.robot_end = end;
        view_of.robot_end_heading = normal_heading(poses[5].heading);
    }
    taken inside{detail.area, {}, {}, {}, {}, {}, {}};
    if (view_of.start)
        inside.boxes.push_back(ring_box(*view_of.start));
    if (view_of.end)
        inside.boxes.push_back(dot_box(*view_of.end));
    place_glyphs(view_of, plan, inside);
    inside.lines = chains_of(view_of.strokes);
    place_numbers(view_of, numbered, inside);
    return view_of;
}

// How far round a spot the marks there reach: its own radius, the glyphs
// round it, and the locator that frames it.
double reach_round(const scene& s, point spot, double own)
{
    double reach = own;
    // Every glyph that runs round the spot, about it or about a spot near.
    for (const turn_glyph& g : s.views.front().glyphs)
        if (distance(g.spot, spot) < g.radius)
            reach = std::max(reach, distance(g.spot, spot) + g.radius + (g.whole_turns ? 12 : 6));
    for (std::size_t k = 1; k < s.views.size(); ++k) {
        const box& locator = s.views[k].inset->locator;
        if (contains(locator, spot))
            reach = std::max(reach,
                             std::hypot(std::max(spot.x - locator.left, locator.right - spot.x),
                                        std::max(spot.y - locator.top, locator.bottom - spot.y)));
    }
    return reach;
}

// A label for a mark: near it where there is room, else below the drawing.
void label_mark(scene& s, taken& t, point mark, double mark_radius, double preferred,
                std::string words)
{
    const double reach = reach_round(s, mark, mark_radius);
    std::optional<placed_label> label = place_label(t, s, mark, reach, preferred, words);
    if (!label)
        label = below_drawing(t, s, mark, reach, std::move(words));
    t.boxes.push_back(label->bounds);
    if (label->tie)
        t.marks.push_back({label->tie->from, label->tie->to});
    s.labels.push_back(std::move(*label));
}

// The labels of the start and the end, behind the robot, out of the way
// of its heading arrow; one for both where they lie close.
void place_end_labels(scene& s, taken& t)
{
    const scene_view& main = s.views.front();
    const point start = main.start->at;
    const point end = main.end->at;
    const double behind =
        std::atan2(std::sin(main.robot_end_heading), -std::cos(main.robot_end_heading));
    if (distance(start, end) < 40) {
        label_mark(s, t, end, main.start->radius, behind, "start and end");
        return;
    }
    label_mark(s, t, start, main.start->radius, std::numbers::pi / 2, "start");
    label_mark(s, t, end, main.end->radius, behind, "end");
}

// A locator grown round every glyph that its square would cut.
box round_glyphs(box locator, const taken& t)
{
    for (int pass = 0; pass < 4; ++pass) {
        box wider = locator;
        for (const std::vector<point>& chain : t.glyphs) {
            const bool cut = std::any_of(chain.begin(), chain.end(), [&locator](point p) {
                return contains(grown(locator, 24), p);
            });
            if (!cut)
                continue;
            for (const point& p : chain)
                wider = united(wider, around(p, 10, 10));
        }
        locator = wider;
    }
    return locator;
}

// Insets that enlarge places too close to frame apart, a small line and a
// far smaller one beside it, share one locator round both.
void share_locators(scene& s)
{
    for (std::size_t k = 2; k < s.views.size(); ++k)
        for (std::size_t j = 1; j < k; ++j) {
            box& later = s.views[k].inset->locator;
            box& earlier = s.views[j].inset->locator;
            if (!overlap(grown(later, 4), earlier))
                continue;
            const box both = united(later, earlier);
            later = both;
            earlier = both;
        }
}

// The lines whose numbers a view holds: an inset those it enlarges that
// no inset before it does, the main view the rest that move or turn; no
// view a line too small to draw.
per_line<bool> numbered_in(std::size_t view, const inset_plan& insets,
                           const motion_plan_lines& plan)
{
    per_line<bool> numbered{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        std::size_t home = 0;
        for (std::size_t k = insets.insets.size(); k > 0; --k)
            if (insets.insets[k - 1].small[i])
                home = k;
        numbered[i] =
            (moves(plan[i]) || sweep(plan[i]) != 0) && !insets.too_small[i] && home == view;
    }
    return numbered;
}

taken taken_by(const scene& s, double drawing_height)
{
    taken t{{0, 0, s.width, drawing_height}, {}, {}, {}, {}, {}, {}};
    const scene_view& main = s.views.front();
    t.lines = chains_of(main.strokes);
    t.boxes = {ring_box(*main.start), dot_box(*main.end)};
    for (std::size_t k = 1; k < s.views.size(); ++k) {
        const inset_frame& f = *s.views[k].inset;
        t.frames.push_back(f.frame);
        t.boxes.push_back(f.locator);
        t.locators.push_back(f.locator);
    }
    return t;
}

line_views line_views_of(const inset_plan& insets, double main_scale)
{
    line_views shown{};
    shown.too_small = insets.too_small;
    for (std::size_t i = 0; i < shown.scale.size(); ++i) {
        shown.scale[i] = main_scale;
        for (const inset_place& detail : insets.insets)
            if (detail.small[i])
                shown.scale[i] = detail.lines.shown.scale;
    }
    return shown;
}

} // namespace

double words_width(std::string_view words)
{
    // UTF-8 continuation bytes are 10xxxxxx: count the others.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
        characters += (static_cast<unsigned char>(words[i]) & 0xc0U) != 0x80U ? 1 : 0;
    return 0.6 * font_size * static_cast<double>(characters);
}

namespace {

// Each locator's tie, round the glyphs; where every way out crosses one,
// the square grows round them.  Nothing may stand on a tie after.
void route_ties(scene& s, taken& t)
{
    for (std::size_t k = 1; k < s.views.size(); ++k) {
        inset_frame& f = *s.views[k].inset;
        routed_tie tie = tie_round(f.locator, f.frame, t);
        if (!tie.clear) {
            const box grown_round = round_glyphs(f.locator, t);
            if (std::none_of(t.frames.begin(), t.frames.end(), [&grown_round](const box& frame) {
                    return overlap(frame, grown_round);
                })) {
                // A locator shared with another inset grows for both.
                const box was = f.locator;
                for (std::size_t j = 1; j < s.views.size(); ++j) {
                    box& locator = s.views[j].inset->locator;
                    if (locator.left == was.left && locator.top == was.top &&
                        locator.right == was.right && locator.bottom == was.bottom)
                        locator = grown_round;
                }
                t.boxes.push_back(f.locator);
                t.locators.push_back(f.locator);
                tie = tie_round(f.locator, f.frame, t);
            }
        }
        f.tie = tie.tie;
        t.marks.push_back({f.tie.from, f.tie.to});
    }
}

// The lines of the main view that no inset enlarges and that its marks,
// words, ties and leaders, placed after them, leave too little of to see.
per_line<bool> covered_by_marks(const scene& s, const taken& t, const motion_plan_lines& plan)
{
    const scene_view& main = s.views.front();
    std::vector<box> boxes = {dot_box(*main.end), s.arrow.bounds};
    std::transform(s.labels.begin(), s.labels.end(), std::back_inserter(boxes),
                   [](const placed_label& label) {
                       return label.bounds;
                   });
    if (s.bar)
        boxes.push_back(s.bar->bounds);
    std::vector<std::vector<point>> chains = t.marks;
    chains.insert(chains.end(), t.glyphs.begin(), t.glyphs.end());
    chains.push_back(circle_chain(main.start->at, main.start->radius, 32));
    for (std::size_t k = 1; k < s.views.size(); ++k) {
        const box& l = s.views[k].inset->locator;
        chains.push_back({{l.left, l.top},
                          {l.right, l.top},
                          {l.right, l.bottom},
                          {l.left, l.bottom},
                          {l.left, l.top}});
    }
    per_line<bool> covered{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool enlarged = std::any_of(s.views.begin(), s.views.end(), [i](const scene_view& v) {
            return v.enlarges[i];
        });
        covered[i] = moves(plan[i]) && !enlarged &&
                     longest_clear(main.strokes, i, boxes, chains) < seen_stretch;
    }
    return covered;
}

// A scene, and how much more room round the path its heading arrow and
// its glyphs wanted than they had.
struct composed {
    scene s;
    double room;
    double arrow_wants;
    // And how much further off the insets beside the drawing it wanted,
    // and which lines the marks and words placed after them cover.
    double beside_wants;
    per_line<bool> covered;
};

// What composing takes: the room round the path, how far off the insets
// beside it stand, the lines covered, and the least width of the drawing.
struct composing {
    double room;
    double beside_gap;
    per_line<bool> covered;
    double least_width;
};

std::optional<composed> compose(const traced_plan& traced, const motion_plan_lines& plan,
                                const population_reading& reading, const composing& given)
{
    const std::optional<views_laid> laid =
        lay_out_views(traced, plan, given.room, given.beside_gap, given.covered, given.least_width);
    if (!laid)
        return std::nullopt;
    composed c{};
    c.room = laid->room;
    scene& s = c.s;
    s.width = laid->drawing.width;
    s.views.push_back(laid->main);
    for (std::size_t k = 0; k < laid->insets.insets.size(); ++k) {
        const inset_place& detail = laid->insets.insets[k];
        s.width = std::max(s.width, detail.frame.right + margin / 2);
        s.views.push_back(
            inset_view(detail, k, plan, s.views.front(), numbered_in(k + 1, laid->insets, plan)));
    }
    share_locators(s);
    taken t = taken_by(s, laid->drawing.height);
    scene_view& main = s.views.front();
    const std::vector<glyph_words> glyph_labels = place_glyphs(main, plan, t);
    route_ties(s, t);
    s.arrow = place_arrow(
        t, arrow_places(main, main.robot_end_heading, reach_round(s, main.end->at, 0) + 4));
    c.arrow_wants = std::max({0.0, 4 - s.arrow.bounds.top, 4 - s.arrow.bounds.left});
    // So do glyphs that found room only off the drawing.
    for (const turn_glyph& g : main.glyphs)
        c.arrow_wants =
            std::max({c.arrow_wants, 4 - g.bounds.top, 4 - g.bounds.left,
                      g.bounds.right + 4 - t.canvas.right, g.bounds.bottom + 4 - t.canvas.bottom});
    for (const inset_place& detail : laid->insets.insets)
        if (detail.beside && overlap(grown(s.arrow.bounds, 3), detail.frame))
            c.beside_wants = std::max(c.beside_wants, s.arrow.bounds.right + 8 - detail.frame.left);
    t.boxes.push_back(s.arrow.bounds);
    const bool anything_moves = std::any_of(plan.begin(), plan.end(), [](const plan_segment& p) {
        return moves(p);
    });
    double drawing_height = t.canvas.bottom;
    if (anything_moves)
        s.bar = place_scale_bar(t, main.scale, drawing_height);
    t.canvas.bottom = drawing_height;
    if (s.bar)
        t.boxes.push_back(s.bar->bounds);
    place_end_labels(s, t);
    for (const glyph_words& g : glyph_labels) {
        const turn_glyph glyph = s.views.front().glyphs[g.glyph];
        label_mark(s, t, glyph.spot, glyph.radius + (glyph.whole_turns ? 12 : 6), 0, g.words);
    }
    place_numbers(s.views.front(), numbered_in(0, laid->insets, plan), t);
    c.covered = covered_by_marks(s, t, plan);
    s.key_turns = std::any_of(s.views.begin(), s.views.end(), [](const scene_view& v) {
        return !v.glyphs.empty();
    });
    // The drawing cut in to what it holds, an edge's width round it, so
    // that no room kept for marks that went elsewhere stands empty.
    const box drawn = drawn_box(s);
    const double above = std::max(0.0, drawn.top - margin / 2);
    move_up(s, above);
    s.width = std::ceil(drawn.right + margin / 2);
    s.legend_top = drawn.bottom - above + margin / 2;
    s.views.front().area = {0, 0, s.width, s.legend_top};
    lay_out_legend(s, plan, reading, line_views_of(laid->insets, laid->drawing.main.scale));
    // Whole pixels, so that a viewer draws the page on its pixel grid.
    s.width = std::ceil(s.width);
    s.height = std::ceil(s.height);
    s.playing_height = s.height + legend_line;
    s.clock_at = {margin, s.height + 14};
    return c;
}

// How wide the legend will want the picture, its words taken at the scale
// the path is likely drawn at, so that the drawing is that wide from the
// start, with the path in its middle.
double legend_guess(const traced_plan& traced, const motion_plan_lines& plan,
                    const population_reading& reading)
{
    const view likely =
        fit(traced.world, {margin, margin, drawing_width - margin, tallest_drawing - margin});
    line_views guess{};
    guess.scale.fill(likely.scale);
    const bool turns = std::any_of(plan.begin(), plan.end(), [](const plan_segment& p) {
        return !moves(p) && sweep(p) != 0;
    });
    return legend_needs(caption_for(plan, reading, guess), turns);
}

} // namespace

std::optional<scene> lay_out(const motion_plan_lines& plan, const population_reading& reading)
{
    const std::optional<traced_plan> traced = trace(plan);
    if (!traced)
        return std::nullopt;
    // Laid out again, at most twice, with the room the heading arrow and
    // the glyphs wanted, the insets beside further off where the arrow ran
    // into one, and an inset for each line that what was placed after it
    // covers.
    composing given{0, margin / 2, {}, legend_guess(*traced, plan, reading)};
    std::optional<composed> c;
    for (int attempt = 0; attempt < 3; ++attempt) {
        c = compose(*traced, plan, reading, given);
        if (!c)
            return std::nullopt;
        const bool covers = std::any_of(c->covered.begin(), c->covered.end(), [](bool b) {
            return b;
        });
        if (c->arrow_wants <= 0 && c->beside_wants <= 0 && !covers)
            break;
        given.room = c->room + (c->arrow_wants > 0 ? c->arrow_wants + 8 : 0);
        given.beside_gap += c->beside_wants;
        for (std::size_t i = 0; i < given.covered.size(); ++i)
            given.covered[i] = given.covered[i] || c->covered[i];
    }
    if (!c)
        return std::nullopt;
    return c->s;
}
