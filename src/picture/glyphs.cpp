// The turns on the spot as the drawing shows them: each a curved arrow
// round its spot, sweeping its angle to scale where it can, and how far
// such arrows reach, for the room kept round the path.
#include "glyphs.hpp"
#include "palette.hpp"
#include "readable_numbers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

namespace {

// An arrowhead's length on a glyph's stroke.
constexpr double head_length = head_units_long * glyph_stroke / 2;
constexpr double widest_glyph = 30;
constexpr double least_glyph = 16;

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
    std::vector<point> arc;
    const double radius = arrow_radius(shape.radius, shape.whole_turns);
    for (int k = 0; k <= 32; ++k) {
        const double heading = from_heading + shape.shown * k / 32;
        arc.push_back({spot.x + radius * std::cos(heading), spot.y - radius * std::sin(heading)});
    }
    // The head: its tip a little past the arc's end along the tangent, its
    // wings back along it and to either side, as the marker draws them.
    const double end = from_heading + shape.shown;
    const double way = shape.shown < 0 ? -1 : 1;
    const point ahead = {-way * std::sin(end), -way * std::cos(end)};
    const auto [tip, wing, other_wing] = arrowhead_at(arc.back(), ahead, glyph_stroke);
    const std::array<point, 4> head = {tip, wing, other_wing, tip};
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
    return grown(std::accumulate(chains.begin(), chains.end(), box_of({}),
                                 [](const box& so_far, const std::vector<point>& chain) {
                                     return united(so_far, box_of(chain));
                                 }),
                 2);
}

// Whether a glyph keeps off every mark and box, by its stroke and its
// head: a circle may run round a mark, not over it.
bool glyph_clear(const std::vector<std::vector<point>>& chains, point spot, const taken& t)
{
    const auto clear = [&t, spot](point p) {
        return nearest_mark(p, t) > 4 &&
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

} // namespace

std::vector<glyph_words> place_glyphs(panel& v, const motion_plan_lines& plan, taken& t)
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
        // off at the edge of the view. A size off the canvas is asked of
        // the marks only while no size is clear of them.
        std::optional<glyph_shape> found;
        std::optional<glyph_shape> off_canvas;
        for (std::size_t step = 0; step <= 25 && !found; ++step) {
            const glyph_shape shape =
                shape_of_turn(leg.turn, least + 4 * static_cast<double>(step));
            const std::vector<std::vector<point>> points =
                glyph_points(leg.spot, shape, leg.heading);
            const bool on = on_canvas(t, glyph_bounds(points));
            if ((on || !off_canvas) && glyph_clear(points, leg.spot, t))
                (on ? found : off_canvas) = shape;
        }
        const glyph_shape shape =
            found.value_or(off_canvas.value_or(shape_of_turn(leg.turn, least)));
        std::vector<std::vector<point>> chains = glyph_points(leg.spot, shape, leg.heading);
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
    double least = least_glyph;
    double reach = 0;
    for (std::size_t i = first; i < plan.size(); ++i)
        if (turns_on_the_spot(plan[i])) {
            const glyph_shape shape = shape_of_turn(sweep(plan[i]), least);
            reach = glyph_reach(shape.radius, shape.whole_turns);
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
