// Trimming a laid-out drawing: the empty rows above what it draws cut
// away, and its size brought in to what it draws.
#include "trim.hpp"
#include "strokes.hpp"

#include <algorithm>
#include <cmath>

namespace {

void include(box& into, const box& b)
{
    into = united(into, b);
}

void include(box& into, point p, double reach)
{
    include(into, around(p, reach, reach));
}

void include(box& into, const leader& l)
{
    include(into, l.from, 0);
    include(into, l.to, 0);
}

void move(point& p, double rows)
{
    p.y -= rows;
}

void move(box& b, double rows)
{
    b.top -= rows;
    b.bottom -= rows;
}

void move(leader& l, double rows)
{
    move(l.from, rows);
    move(l.to, rows);
}

void move(scale_mark& bar, double rows)
{
    move(bar.left, rows);
    move(bar.bounds, rows);
}

void move(scene_view& v, double rows)
{
    move(v.area, rows);
    if (v.inset) {
        inset_frame& f = *v.inset;
        for (box* b : {&f.frame, &f.view, &f.locator})
            move(*b, rows);
        move(f.tie, rows);
        move(f.name_at, rows);
        move(f.bar, rows);
    }
    for (line_stroke& s : v.strokes) {
        move(s.path.from, rows);
        for (stroke_piece& piece : s.path.pieces)
            move(piece.to, rows);
    }
    for (turn_glyph& g : v.glyphs) {
        move(g.spot, rows);
        move(g.bounds, rows);
    }
    if (v.start)
        move(v.start->at, rows);
    if (v.end)
        move(v.end->at, rows);
    for (number_disc& n : v.numbers) {
        move(n.at, rows);
        move(n.bounds, rows);
        if (n.tie)
            move(*n.tie, rows);
    }
    for (robot_leg& leg : v.robot)
        move(leg.spot, rows);
    if (v.robot_end)
        move(*v.robot_end, rows);
}

} // namespace

box drawn_box(const scene& s)
{
    box drawn = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const scene_view& main = s.views.front();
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
    for (std::size_t k = 1; k < s.views.size(); ++k) {
        include(drawn, s.views[k].inset->frame);
        include(drawn, s.views[k].inset->locator);
    }
    include(drawn, s.arrow.bounds);
    for (const placed_label& label : s.labels) {
        include(drawn, label.bounds);
        if (label.tie)
            include(drawn, *label.tie);
    }
    if (s.bar)
        include(drawn, s.bar->bounds);
    return drawn;
}

void move_up(scene& s, double rows)
{
    for (scene_view& v : s.views)
        move(v, rows);
    move(s.arrow.from, rows);
    move(s.arrow.to, rows);
    move(s.arrow.bounds, rows);
    for (placed_label& label : s.labels) {
        move(label.at, rows);
        move(label.bounds, rows);
        if (label.tie)
            move(*label.tie, rows);
    }
    if (s.bar)
        move(*s.bar, rows);
}
