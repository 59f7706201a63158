// The words on the drawing that name its marks: the start and the end,
// and the angles of turns too small to draw to scale, each near its mark
// or tied to it by a leader, clear of what is already there.
#include "labels.hpp"
#include "lettering.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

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
    return leader_blocked(t, from, to) ||
           std::any_of(s.labels.begin(), s.labels.end(), [&](const placed_label& l) {
               return crosses(grown(l.bounds, 1), from, to);
           });
}

// A label's leader: from the edge of what its mark reaches to the point
// of its box nearest the mark.
leader leader_to(point mark, double reach, const box& b)
{
    const point to = nearest_in(b, mark);
    const double length = std::max(1.0, distance(to, mark));
    const point from = {mark.x + (to.x - mark.x) * (reach + 2) / length,
                        mark.y + (to.y - mark.y) * (reach + 2) / length};
    return {from, to, false};
}

// Where a label stands, along a direction from its mark, for its box to
// lie gap pixels beyond what the mark reaches.
point label_along(point mark, double direction, double out, std::string_view words)
{
    const point way = {std::cos(direction), std::sin(direction)};
    const auto gap_at = [&](double along) {
        const point at = {mark.x + along * way.x, mark.y + 4 + along * way.y};
        return std::pair{at, distance(nearest_in(label_box(at, words), mark), mark)};
    };
    // The box's gap from the mark grows as it moves out.
    double low = 0;
    double high = out + words_width(words) + 16;
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2;
        (gap_at(middle).second < out ? low : high) = middle;
    }
    return gap_at(high).first;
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
        return placed_label{at, words, b, leader_to(mark, mark_radius, b)};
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

} // namespace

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

placed_item label_places(const taken& t, const label_wish& wish)
{
    // Beside the mark, no further than a reader takes it for the mark's;
    // further off, with a leader no longer than a glance.
    constexpr std::array bare = {3.0, 7.0, 11.0};
    constexpr std::array tied = {18.0, 26.0, 36.0, 48.0, 58.0};
    constexpr int steps = 16;
    placed_item item{placed_kind::label, {}};
    for (int step = 0; step < steps; ++step) {
        const double side = step % 2 == 0 ? 1.0 : -1.0;
        const double turns = std::floor((step + 1) / 2.0);
        const double direction = wish.preferred + side * turns * two_pi / steps;
        for (const double gap : bare) {
            const point at = label_along(wish.mark, direction, wish.reach + gap, wish.words);
            const box b = label_box(at, wish.words);
            if (!free_for(t, b, false))
                continue;
            const bool over_lines = hits_lines(t, grown(b, 2));
            item.candidates.push_back({at, b, std::nullopt,
                                       label_costs.gap * gap + label_costs.turn * turns +
                                           (over_lines ? label_costs.over_lines : 0),
                                       false});
        }
        for (const double gap : tied) {
            const point at = label_along(wish.mark, direction, wish.reach + gap, wish.words);
            const box b = label_box(at, wish.words);
            if (!free_for(t, b, false))
                continue;
            const leader tie = leader_to(wish.mark, wish.reach, b);
            if (leader_blocked(t, tie.from, tie.to))
                continue;
            const bool over_lines = hits_lines(t, grown(b, 2));
            item.candidates.push_back({at, b, tie,
                                       label_costs.leader + label_costs.gap * gap +
                                           label_costs.turn * turns +
                                           (over_lines ? label_costs.over_lines : 0),
                                       false});
        }
    }
    keep_cheapest(item.candidates, most_places);
    item.candidates.push_back({wish.mark, {}, std::nullopt, label_costs.below, true});
    return item;
}

void put_label(scene& s, taken& t, const label_wish& wish, const candidate& place)
{
    placed_label label = place.below ? below_drawing(t, s, wish.mark, wish.reach, wish.words)
                                     : placed_label{place.at, wish.words, place.bounds, place.tie};
    t.boxes.push_back(label.bounds);
    if (label.tie)
        add_chain(t.marks, {label.tie->from, label.tie->to});
    s.labels.push_back(std::move(label));
}

// The labels of the start and the end, behind the robot, out of the way
// of its heading arrow; one for both where they lie close.
std::vector<label_wish> end_labels(const scene& s)
{
    const scene_view& main = s.views.front();
    const point start = main.start->at;
    const point end = main.end->at;
    const double behind =
        std::atan2(std::sin(main.robot_end_heading), -std::cos(main.robot_end_heading));
    if (distance(start, end) < 40)
        return {{end, reach_round(s, end, main.start->radius), behind, "start and end"}};
    return {{start, reach_round(s, start, main.start->radius), std::numbers::pi / 2, "start"},
            {end, reach_round(s, end, main.end->radius), behind, "end"}};
}
