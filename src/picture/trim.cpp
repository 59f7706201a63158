// Trimming a laid-out drawing: moved so that what it draws stands an
// edge's width from the top and the left, and its size brought in to it.
#include "trim.hpp"
#include "page_index.hpp"
#include "strokes.hpp"
#include "taken.hpp"

#include <algorithm>
#include <cmath>

namespace {

void include(box& into, const box& b)
{
    into = united(into, b);
}

// The reach pads the point on each side; a reach of 0 takes in the bare point, as for a leader's
// ends.
void include(box& into, point p, double reach)
{
    include(into, around(p, reach, reach));
}

void include(box& into, const leader& l)
{
    include(into, l.from, 0);
    include(into, l.to, 0);
}

// The offset is subtracted, so positive values go left and up, negative ones right and down: y 100
// moved by -50 becomes 150. The overloads below all build on this sign.
void move(point& p, point by)
{
    p.x -= by.x;
    p.y -= by.y;
}

void move(box& b, point by)
{
    b.left -= by.x;
    b.right -= by.x;
    b.top -= by.y;
    b.bottom -= by.y;
}

void move(leader& l, point by)
{
    move(l.from, by);
    move(l.to, by);
}

void move(scale_mark& bar, point by)
{
    move(bar.left, by);
    move(bar.bounds, by);
    move(bar.words_at, by);
}

// Carries the whole panel, its locator and both ends of its tie included; move_inset relies on
// this and then puts the two path-bound places back.
void move(panel& v, point by)
{
    move(v.area, by);
    if (v.inset) {
        inset_frame& f = *v.inset;
        for (box* b : {&f.frame, &f.view, &f.locator})
            move(*b, by);
        move(f.tie, by);
        move(f.name_at, by);
        move(f.bar, by);
    }
    move_lines(v.strokes, v.robot, by);
    for (turn_glyph& g : v.glyphs) {
        move(g.spot, by);
        move(g.bounds, by);
    }
    if (v.start)
        move(v.start->at, by);
    if (v.end)
        move(v.end->at, by);
    for (number_disc& n : v.numbers) {
        move(n.at, by);
        move(n.bounds, by);
        if (n.tie)
            move(*n.tie, by);
    }
    for (placed_label& label : v.labels) {
        move(label.at, by);
        move(label.bounds, by);
        if (label.tie)
            move(*label.tie, by);
    }
    if (v.robot_end)
        move(*v.robot_end, by);
}

} // namespace

namespace {

// The box round what the main view draws and the words, numbers and
// arrow placed on it: all that stands by some spot on the path.
box path_drawn_box(const scene& s)
{
    box drawn = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const panel& main = s.panels.front();
    for (const line_stroke& stroke : main.strokes)
        for (const point p : stroke_points(stroke.path, 4))
            include(drawn, p, stroke.width / 2);
    for (const turn_glyph& g : main.glyphs)
        include(drawn, g.bounds);
    include(drawn, main.start->at, main.start->radius + main.start->width / 2);
    include(drawn, main.end->at, main.end->radius);
    for (const number_disc& n : main.numbers) {
        include(drawn, n.bounds);
        if (n.tie)
            include(drawn, *n.tie);
    }
    for (std::size_t k = 1; k < s.panels.size(); ++k)
        include(drawn, s.panels[k].inset->locator);
    include(drawn, s.arrow.bounds);
    for (const placed_label& label : main.labels) {
        include(drawn, label.bounds);
        if (label.tie)
            include(drawn, *label.tie);
    }
    return drawn;
}

} // namespace

box main_drawn_box(const scene& s)
{
    box drawn = path_drawn_box(s);
    if (s.bar)
        include(drawn, s.bar->bounds);
    return drawn;
}

// The locator and the tie's near end are saved first, since moving the panel shifts them too.
void move_inset(panel& v, point by)
{
    inset_frame& f = *v.inset;
    const box locator = f.locator;
    const point tie_from = f.tie.from;
    move(v, by);
    f.locator = locator;
    f.tie.from = tie_from;
}

box drawn_box(const scene& s)
{
    box drawn = main_drawn_box(s);
    for (std::size_t k = 1; k < s.panels.size(); ++k)
        include(drawn, s.panels[k].inset->frame);
    return drawn;
}

namespace {

// Whether a tie comes within a few pixels of a glyph outside the locator
// it leaves, as no tie is routed to.
bool tie_meets_glyphs(const taken& t, const box& locator, point from, point to)
{
    constexpr double reach = 3;
    const int count = stretches_along(from, to, 2);
    for (int k = 0; k <= count; ++k) {
        const point p = point_along(from, to, k, count);
        if (!contains(locator, p) && near_any(t.glyphs, p, reach))
            return true;
    }
    return false;
}

// Whether an inset's tie, its far end moved by so much with the frame,
// would run through the main view's words, numbers or arrow, the bar
// where it will stand, or another inset's frame where it will stand, or
// across a leader; or, where it did not, along a line, over a glyph, or
// across another inset's tie as that one will stand: they were placed
// clear of where it stood.
template <typename passes>
bool moved_tie_runs_into(const scene& s, const taken& t, std::size_t k, passes pass, point by)
{
    const inset_frame& f = *s.panels[k].inset;
    const point from = f.tie.from;
    const point was = f.tie.to;
    point to = was;
    move(to, by);
    const auto after = [&pass, by](box b) {
        if (pass(b))
            move(b, by);
        return b;
    };
    if ((runs_along_lines(t, from, to) && !runs_along_lines(t, from, was)) ||
        (tie_meets_glyphs(t, f.locator, from, to) && !tie_meets_glyphs(t, f.locator, from, was)))
        return true;
    for (std::size_t j = 1; j < s.panels.size(); ++j) {
        const leader& other = s.panels[j].inset->tie;
        point other_to = other.to;
        if (pass(s.panels[j].inset->frame))
            move(other_to, by);
        if (j != k && segments_cross(from, to, other.from, other_to) &&
            !segments_cross(from, was, other.from, other.to))
            return true;
    }
    const panel& main = s.panels.front();
    std::vector<box> placed = {s.arrow.bounds};
    std::vector<leader> leaders;
    if (s.bar)
        placed.push_back(after(s.bar->bounds));
    for (std::size_t j = 1; j < s.panels.size(); ++j)
        if (j != k)
            placed.push_back(after(s.panels[j].inset->frame));
    for (const placed_label& l : main.labels) {
        placed.push_back(l.bounds);
        if (l.tie)
            leaders.push_back(*l.tie);
    }
    for (const number_disc& n : main.numbers) {
        placed.push_back(n.bounds);
        if (n.tie)
            leaders.push_back(*n.tie);
    }
    return std::any_of(placed.begin(), placed.end(),
                       [from, to](const box& b) {
                           return crosses(b, from, to);
                       }) ||
           std::any_of(leaders.begin(), leaders.end(), [from, to](const leader& l) {
               return segments_cross(from, to, l.from, l.to);
           });
}

// The insets, and the scale bar, that pass moved by as much of so much as
// leaves no tie of theirs so moved running into what was placed clear of
// it, a few pixels less at a time; not at all where every move would.
// The bar names no spot on the path, so it may stand anywhere clear, and
// moves with the insets past a band as they do.
template <typename passes> void move_insets(scene& s, const taken& t, passes pass, point by)
{
    constexpr double step = 4;
    const double whole = std::hypot(by.x, by.y);
    if (!(whole > 0) || !std::isfinite(whole))
        return;
    const int tries = static_cast<int>(std::ceil(whole / step));
    for (int tried = 0; tried < tries; ++tried) {
        const double part = whole - step * tried;
        const point moved = {by.x * part / whole, by.y * part / whole};
        bool clear = true;
        for (std::size_t k = 1; k < s.panels.size() && clear; ++k)
            clear = !pass(s.panels[k].inset->frame) || !moved_tie_runs_into(s, t, k, pass, moved);
        if (!clear)
            continue;
        for (std::size_t k = 1; k < s.panels.size(); ++k)
            if (pass(s.panels[k].inset->frame))
                move_inset(s.panels[k], moved);
        if (s.bar && pass(s.bar->bounds))
            move(*s.bar, moved);
        return;
    }
}

// The frames of the insets and the bar's box, which all that stands by
// the path may have standing past it.
std::vector<box> movable_boxes(const scene& s)
{
    std::vector<box> boxes;
    if (s.bar)
        boxes.push_back(s.bar->bounds);
    for (std::size_t k = 1; k < s.panels.size(); ++k)
        boxes.push_back(s.panels[k].inset->frame);
    return boxes;
}

// The band past the path, along one way, between all that stands by the
// path, with the insets and the bar that reach into that, and the nearest
// of the insets and the bar wholly past them, closed where it is wider
// than widest: near and far give a box's sides along that way, and those
// past it move back along way.
template <typename near_side, typename far_side>
void close_band_past(scene& s, const taken& t, double widest, near_side near, far_side far,
                     point way)
{
    std::vector<box> boxes = movable_boxes(s);
    std::sort(boxes.begin(), boxes.end(), [&near](const box& a, const box& b) {
        return near(a) < near(b);
    });
    double reached = far(path_drawn_box(s));
    double band = 0;
    for (const box& b : boxes) {
        if (near(b) > reached) {
            band = near(b) - reached;
            break;
        }
        reached = std::max(reached, far(b));
    }
    if (!(band > widest))
        return;
    move_insets(s, t,
                [&near, reached](const box& b) {
                    return near(b) > reached;
                },
                {way.x * (band - widest), way.y * (band - widest)});
}

} // namespace

void close_band_above(scene& s, const taken& t, double widest)
{
    const box main = main_drawn_box(s);
    // The lowest of the insets above it; none, or one that reaches down
    // beside it, leaves no band. One that stands wholly within its height
    // or below it, as inside the drawing, is not in the band and stays.
    const auto above = [&main](const box& frame) {
        return frame.top < main.top;
    };
    double lowest = -HUGE_VAL;
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        const box& frame = s.panels[k].inset->frame;
        if (!above(frame))
            continue;
        if (frame.bottom > main.top)
            return;
        lowest = std::max(lowest, frame.bottom);
    }
    if (lowest == -HUGE_VAL)
        return;
    const double band = main.top - lowest;
    if (!(band > widest))
        return;
    move_insets(s, t, above, {0, widest - band});
}

void close_band_beside(scene& s, const taken& t, double widest)
{
    close_band_past(
        s, t, widest,
        [](const box& b) {
            return b.left;
        },
        [](const box& b) {
            return b.right;
        },
        {1, 0});
}

void close_band_below(scene& s, const taken& t, double widest)
{
    close_band_past(
        s, t, widest,
        [](const box& b) {
            return b.top;
        },
        [](const box& b) {
            return b.bottom;
        },
        {0, 1});
}

void move_lines(std::vector<line_stroke>& strokes, per_line<robot_leg>& robot, point by)
{
    // Shifting the end points is enough for arcs, as their radius and direction do not change with
    // place.
    for (line_stroke& s : strokes) {
        move(s.path.from, by);
        for (stroke_piece& piece : s.path.pieces)
            move(piece.to, by);
    }
    for (robot_leg& leg : robot)
        move(leg.spot, by);
}

// Locators move along with the path here, unlike in move_inset, so everything keeps its relative
// place.
void move_by(scene& s, point by)
{
    for (panel& v : s.panels)
        move(v, by);
    move(s.arrow.from, by);
    move(s.arrow.to, by);
    move(s.arrow.bounds, by);
    if (s.bar)
        move(*s.bar, by);
}
