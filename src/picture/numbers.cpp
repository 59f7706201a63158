// The lines' numbers on the drawing: which view holds each, and where in
// it the number stands, clear of what is already there.
#include "numbers.hpp"
#include "page_index.hpp"
#include "palette.hpp"
#include "strokes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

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
                   return same_box(l, b);
               });
    };
    return std::none_of(points.begin(), points.end(), [&t, mind_glyphs, &left](point p) {
        return near_any(t.marks, p, 3) || (mind_glyphs && near_any(t.glyphs, p, 3)) ||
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
    static_assert(number_radius + 4 <= line_reach, "asked within what the lines are indexed by");
    constexpr double bare = 12;
    constexpr std::array gaps = {3.0,  7.0,  12.0, 18.0,  26.0,  36.0, 48.0,
                                 62.0, 70.0, 90.0, 120.0, 160.0, 220.0};
    constexpr int steps = 16;
    // Whether each place is free, kept from the pass that minds the glyphs
    // for the pass that does not.
    enum class place_is : char { unjudged, free, held };
    std::vector<place_is> places(gaps.size() * anchors.size() * steps, place_is::unjudged);
    for (const bool mind_glyphs : {true, false})
        for (std::size_t g = 0; g < gaps.size(); ++g)
            for (std::size_t a = 0; a < anchors.size(); ++a)
                for (int step = 0; step < steps; ++step) {
                    const double gap = gaps[g];
                    // Bare beside its line only where it minds the glyphs.
                    if (gap <= bare && !mind_glyphs)
                        continue;
                    const point anchor = anchors[a];
                    const double direction = two_pi * step / steps;
                    const point way = {std::cos(direction), std::sin(direction)};
                    const double out = gap + number_radius + 1;
                    const point at = {anchor.x + out * way.x, anchor.y + out * way.y};
                    const box b = around(at, number_radius + 1, number_radius + 1);
                    place_is& judged =
                        places[(g * anchors.size() + a) * steps + static_cast<std::size_t>(step)];
                    // Round, it keeps off a slanting line that its box would cross.
                    if (judged == place_is::unjudged)
                        judged = free_for(t, b, false) && !near_any(t.lines, at, number_radius + 4)
                                     ? place_is::free
                                     : place_is::held;
                    if (judged == place_is::held)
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

} // namespace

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
        numbered[i] = moves_or_turns(plan[i]) && !insets.too_small[i] && home == view;
    }
    return numbered;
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
        add_chain(t.marks, circle_chain(placed->at, number_radius + 1, 16));
        if (placed->tie)
            add_chain(t.marks, {placed->tie->from, placed->tie->to});
        v.numbers.push_back(*placed);
    }
}
