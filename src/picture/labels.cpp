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
        add_chain(t.marks, {label->tie->from, label->tie->to});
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
