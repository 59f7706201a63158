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

// How much further from a number than its own line another line must
// keep: its half width and a little.
constexpr double between_reach = 2;

// How far from its line a number's leader starts, clear of the line's
// stroke.
constexpr double leader_off_line = 5;

// How far inside an inset's frame a point of a line stands to be
// numbered from.
constexpr double off_frame = 4;

// Points of what draws a line in a view, inside an inset's, from the middle of
// the line out: its strokes, or the arc of its glyph; in an inset that
// draws only the part of it next to the lines it enlarges, that part.
std::vector<point> anchors_of(const panel& v, std::size_t line)
{
    const bool as_neighbour =
        std::none_of(v.strokes.begin(), v.strokes.end(), [line](const line_stroke& s) {
            return s.line == line && s.role == stroke_role::line;
        });
    std::vector<point> along;
    for (const line_stroke& s : v.strokes)
        if (s.line == line &&
            (s.role == stroke_role::line || (as_neighbour && s.role == stroke_role::neighbour))) {
            const std::vector<point> points = stroke_points(s.path, 4);
            along.insert(along.end(), points.begin(), points.end());
        }
    for (const turn_glyph& g : v.glyphs)
        if (g.line == line) {
            const double radius = arrow_radius(g.radius, g.whole_turns);
            for (int k = 0; k <= 16; ++k) {
                const double heading = g.from_heading + g.shown * k / 16;
                along.push_back(
                    {g.spot.x + radius * std::cos(heading), g.spot.y - radius * std::sin(heading)});
            }
        }
    // An inset cuts off what lies outside its view; the main view draws a
    // glyph that no size keeps on its canvas whole, beyond its edge. Its
    // points by an inset's frame are kept only for a line that runs
    // nowhere else, along the frame's side, whose number they tie it to.
    const auto in_view = [&v](point p, double inside) {
        return !v.inset || contains(grown(v.area, -inside), p);
    };
    const bool off_sides = std::any_of(along.begin(), along.end(), [&](point p) {
        return in_view(p, off_frame);
    });
    std::erase_if(along, [&](point p) {
        return !in_view(p, off_sides ? off_frame : 0);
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

// A line's number's places: beside its line, clear of every line, mark
// and frame, nearest its middle cheapest; further off with a leader to
// the line, over glyphs only where nothing else will do.
placed_item places_round(const taken& t, const number_wish& wish, const medium& m)
{
    const std::vector<point>& anchors = wish.anchors;
    // Off its line by as much as words stand beside what they name, then
    // on a leader, as long as a glance first and longer where nothing
    // nearer is free.
    const double bare = m.beside;
    const double radius = m.number_radius;
    const std::array gaps = {0.25 * bare,
                             0.6 * bare,
                             bare,
                             0.3 * m.longest_leader,
                             0.45 * m.longest_leader,
                             0.6 * m.longest_leader,
                             0.8 * m.longest_leader,
                             m.longest_leader,
                             1.2 * m.longest_leader,
                             1.5 * m.longest_leader,
                             2 * m.longest_leader,
                             2.7 * m.longest_leader,
                             3.7 * m.longest_leader};
    constexpr int steps = 16;
    // The ways out from an anchor, worked out once: each is tried at
    // every gap round every anchor.
    std::array<point, steps> ways{};
    for (int step = 0; step < steps; ++step) {
        const double direction = two_pi * step / steps;
        ways[static_cast<std::size_t>(step)] = {std::cos(direction), std::sin(direction)};
    }
    placed_item item{placed_kind::number, {}};
    // Nearest first, from the middle of the line out: once it offers as
    // many places as the search takes, it looks only a little further off,
    // past that gap, for a few places more where those near ones are all
    // taken by the words round it.
    std::vector<candidate> further;
    std::optional<std::size_t> filled_at;
    const auto done = [&](std::size_t g) {
        return filled_at && (g == *filled_at || further.size() >= reserve_places);
    };
    for (std::size_t g = 0; g < gaps.size() && !(filled_at && further.size() >= reserve_places);
         ++g)
        for (std::size_t a = 0; a < anchors.size() && !done(g); ++a)
            for (std::size_t step = 0; step < ways.size() && !done(g); ++step) {
                if (!filled_at && item.candidates.size() >= most_places) {
                    filled_at = g;
                    break;
                }
                std::vector<candidate>& into = filled_at ? further : item.candidates;
                const double gap = gaps[g];
                const point anchor = anchors[a];
                const point way = ways[step];
                const double out = gap + radius + 1;
                const point at = {anchor.x + out * way.x, anchor.y + out * way.y};
                const box b = around(at, radius + 1, radius + 1);
                // Round, it keeps off a slanting line that its box would
                // cross. Asked first: among lines, most places fail here.
                if (near_any(t.lines, at, radius + 4) || !free_beside(t, at, radius + 1, wish.ring))
                    continue;
                const double cost =
                    number_costs.gap * gap + number_costs.anchor * static_cast<double>(a);
                // Beside its line, nearer it than any other line: none can
                // run between them.
                if (gap <= bare) {
                    if (!near_any_of(t.lines, at, out + between_reach, wish.others))
                        into.push_back({at, b, std::nullopt, cost, false});
                    continue;
                }
                const leader tie = {
                    {anchor.x + leader_off_line * way.x, anchor.y + leader_off_line * way.y},
                    {at.x - (radius + 1) * way.x, at.y - (radius + 1) * way.y},
                    false};
                const bool clear = !leader_blocked(t, tie.from, tie.to, leader_from::line, anchor,
                                                   true, wish.ring);
                if (!clear && leader_blocked(t, tie.from, tie.to, leader_from::line, anchor, false,
                                             wish.ring))
                    continue;
                // A leader that runs along a line, its own among them,
                // hides what it should point to.
                if (runs_along_lines(t, tie.from, tie.to))
                    continue;
                into.push_back({at, b, tie,
                                cost + number_costs.leader + (clear ? 0 : number_costs.over_glyphs),
                                false});
            }
    item.candidates.insert(item.candidates.end(), further.begin(), further.end());
    keep_cheapest(item.candidates, most_places + reserve_places);
    return item;
}

// The way a number's leader takes straight down from a point of its line
// to the drawing's foot.
leader way_down(const taken& t, point anchor)
{
    return {{anchor.x, anchor.y + leader_off_line}, {anchor.x, t.canvas.bottom}, false};
}

// A number with no place free on the drawing: in a band of its own below
// it, tied to its line by a leader straight down from the first point,
// from the middle out, whose way down nothing fixed stands in, over
// glyphs only where no way down keeps off them. Its place in the band is
// settled when it is put.
std::optional<candidate> place_below(const taken& t, const number_wish& wish)
{
    for (const bool mind_glyphs : {true, false})
        for (const point anchor : wish.anchors) {
            const leader down = way_down(t, anchor);
            if (!leader_blocked(t, down.from, down.to, leader_from::line, anchor, mind_glyphs) &&
                !runs_along_lines(t, down.from, down.to))
                return candidate{anchor,
                                 {},
                                 down,
                                 number_costs.below + (mind_glyphs ? 0 : number_costs.over_glyphs),
                                 true};
        }
    return std::nullopt;
}

// The disc in a band of its own below the drawing, under the point of its
// line it is tied to, or as near it as its leader keeps clear of the rest.
number_disc disc_below(taken& t, std::size_t line, point anchor, const medium& m)
{
    const double reach = m.number_radius + 1;
    t.canvas.bottom += 2 * (reach + band_pad);
    const auto at_x = [&](double x) {
        const point at = {within_band(t, x, reach), t.canvas.bottom - reach - band_pad};
        const double length = distance(anchor, at);
        const point way = {(at.x - anchor.x) / length, (at.y - anchor.y) / length};
        const leader tie = {
            {anchor.x + leader_off_line * way.x, anchor.y + leader_off_line * way.y},
            {at.x - reach * way.x, at.y - reach * way.y},
            false};
        return number_disc{line,          at,  m.number_radius,         {at.x, at.y + m.digit_drop},
                           colours[line], tie, around(at, reach, reach)};
    };
    for (int step = 0; step < band_tries; ++step) {
        const number_disc disc = at_x(band_try(anchor.x, step));
        if (!leader_blocked(t, disc.tie->from, disc.tie->to, leader_from::line, anchor))
            return disc;
    }
    return at_x(anchor.x);
}

// Whether the main view draws a line only inside a box, or so near it
// that a number beside it would overlap the box, as inside an inset's
// locator: there its number would stand among the marks the locator
// frames, or on a leader across them.
bool drawn_only_in(const panel& main, std::size_t line, const box& b)
{
    bool drawn = false;
    for (const line_stroke& s : main.strokes)
        if (s.line == line && s.role == stroke_role::line)
            for (const point p : stroke_points(s.path, 4)) {
                if (!contains(b, p))
                    return false;
                drawn = true;
            }
    return drawn;
}

// Whether an inset draws a line, whole or the part next to those it
// enlarges, inside its view, off its frame by as much as a number is
// tied to a line from.
bool drawn_in_view(const lines_drawn& lines, std::size_t line, const box& area)
{
    const box inside = grown(area, -off_frame);
    return std::any_of(lines.strokes.begin(), lines.strokes.end(), [&](const line_stroke& s) {
        if (s.line != line || s.role == stroke_role::connector)
            return false;
        const std::vector<point> points = stroke_points(s.path, 4);
        return std::any_of(points.begin(), points.end(), [&inside](point p) {
            return contains(inside, p);
        });
    });
}

} // namespace

// The lines whose numbers a view holds: an inset those it enlarges that
// no inset before it does, and those it draws in its view that the main
// view draws only inside its locator; the main view the rest that move or
// turn; no view a line too small to draw.
per_line<bool> numbered_in(std::size_t view, const inset_plan& insets,
                           const std::vector<lines_drawn>& inset_lines, const panel& main,
                           const motion_plan_lines& plan, const medium& m)
{
    per_line<bool> numbered{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        std::size_t home = 0;
        for (std::size_t k = insets.insets.size(); k > 0; --k)
            if (insets.insets[k - 1].small[i])
                home = k;
        for (std::size_t k = 1; k <= insets.insets.size() && home == 0; ++k) {
            const inset_place& detail = insets.insets[k - 1];
            if (drawn_in_view(inset_lines[k - 1], i, detail.area) &&
                drawn_only_in(main, i, grown(first_locator(detail, main), m.number_radius)))
                home = k;
        }
        numbered[i] = moves_or_turns(plan[i]) && !insets.too_small[i] && home == view;
    }
    return numbered;
}

std::vector<number_wish> number_wishes(const panel& v, const per_line<bool>& home)
{
    std::vector<number_wish> wishes;
    for (std::size_t i = 0; i < home.size(); ++i) {
        if (!home[i])
            continue;
        std::vector<bool> others(v.strokes.size());
        std::transform(v.strokes.begin(), v.strokes.end(), others.begin(),
                       [i](const line_stroke& s) {
                           return s.line != i;
                       });
        wishes.push_back({i, anchors_of(v, i), std::move(others), v.start});
    }
    return wishes;
}

placed_item number_places(const taken& t, const number_wish& wish, const medium& m,
                          bool may_go_below)
{
    placed_item item = places_round(t, wish, m);
    if (may_go_below)
        if (const std::optional<candidate> below = place_below(t, wish))
            item.candidates.push_back(*below);
    return item;
}

void put_number(panel& v, taken& t, std::size_t line, const candidate& place, const medium& m)
{
    const number_disc placed = place.below ? disc_below(t, line, place.at, m)
                                           : number_disc{line,
                                                         place.at,
                                                         m.number_radius,
                                                         {place.at.x, place.at.y + m.digit_drop},
                                                         colours[line],
                                                         place.tie,
                                                         place.bounds};
    t.boxes.push_back(placed.bounds);
    // Its round edge too, for leaders that leave a box it corners.
    add_chain(t.marks, circle_chain(placed.at, m.number_radius + 1, 16));
    if (placed.tie)
        add_chain(t.marks, {placed.tie->from, placed.tie->to});
    v.numbers.push_back(placed);
}
