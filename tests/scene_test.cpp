// The scene judged on its geometry alone: every line that does something
// is seen, looks alike wherever it is drawn, is moved aside where it would
// hide an earlier line, and the marks and words stay clear of one another
// and on the page.  The measures are the test's own, so that a fault in
// the layout's sampling or overlap tests cannot hide itself.
#include "layout.hpp"
#include "picture_medium.hpp"
#include "plan_text.hpp"
#include "read_back.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double whole_turn = 2 * pi;

// How near something drawn later must come to hide part of a line, beyond
// its own half width; how long a clear stretch must be to see a line by;
// how long a thin item must run along a line, beyond what a crossing at
// right angles is near for, to hide it rather than cross it.
constexpr double hiding_margin = 1.5;
constexpr double clear_stretch = 20;
constexpr double hiding_run = 4;
constexpr double seen_spacing = 2;

// Lines closer than this for this long are drawn over one another.
constexpr double retrace_gap = 2.5;
constexpr double retrace_run = 20;
// A stroke shorter than this is not moved aside, wherever it lies, and
// one narrower than this moves none aside.
constexpr double least_moved = 8;

// How far a connector may miss where the path really runs; how far the
// robot may jump between strokes.
constexpr double joined = 0.5;
constexpr double continuous = 0.01;

// The longest piece is cut into at most this many samples: a piece longer
// than any page is off it anyway.
constexpr double most_samples = 1e5;

// ---------------------------------------------------------------- words

std::string number_text(double value)
{
    char field[64];
    const std::to_chars_result written = std::to_chars(field, field + sizeof field, value);
    return std::string(field, written.ptr);
}

std::string plan_text(const motion_plan_lines& plan)
{
    std::string text;
    for (const plan_segment& line : plan) {
        if (!text.empty())
            text += " / ";
        text += number_text(line.speed) + " " + number_text(line.turn_rate) + " " +
                number_text(line.duration);
    }
    return text;
}

std::string line_name(std::size_t line)
{
    return "line " + std::to_string(line + 1);
}

std::string view_name(std::size_t view)
{
    return view == 0 ? "the main view" : "inset " + std::to_string(view);
}

std::string pixels(double value)
{
    char field[32];
    (void)std::snprintf(field, sizeof field, "%.2f", value);
    return field;
}

std::string place_text(point p)
{
    return pixels(p.x) + "," + pixels(p.y);
}

// ---------------------------------------------------------------- plan

bool drives(const plan_segment& line)
{
    return line.speed != 0 && line.duration != 0;
}

double turned(const plan_segment& line)
{
    return line.turn_rate * line.duration;
}

bool spins_in_place(const plan_segment& line)
{
    return line.speed == 0 && turned(line) != 0;
}

bool straight(const plan_segment& line)
{
    return turned(line) == 0;
}

// ---------------------------------------------------------------- measures

double apart(point a, point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double to_segment(point p, point a, point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    if (!(squared > 0))
        return apart(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
    return apart(p, {a.x + t * dx, a.y + t * dy});
}

double to_box(point p, const box& b)
{
    const double dx = std::max({b.left - p.x, 0.0, p.x - b.right});
    const double dy = std::max({b.top - p.y, 0.0, p.y - b.bottom});
    return std::hypot(dx, dy);
}

double farthest_in_box(point p, const box& b)
{
    const double dx = std::max(std::fabs(p.x - b.left), std::fabs(p.x - b.right));
    const double dy = std::max(std::fabs(p.y - b.top), std::fabs(p.y - b.bottom));
    return std::hypot(dx, dy);
}

bool boxes_overlap(const box& a, const box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const box& outer, const box& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool inside(const box& b, point p)
{
    return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
}

// Whether the open stretch from a to c passes through the inside of b:
// the part of it between the box's sides, clipped one axis at a time.
bool through_box(point a, point c, const box& b)
{
    double low = 0;
    double high = 1;
    const auto clip = [&low, &high](double start, double step, double least, double most) {
        if (step == 0)
            return start > least && start < most;
        double t0 = (least - start) / step;
        double t1 = (most - start) / step;
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        return low < high;
    };
    return clip(a.x, c.x - a.x, b.left, b.right) && clip(a.y, c.y - a.y, b.top, b.bottom);
}

double side_of(point a, point b, point p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool stretches_cross(point a, point b, point c, point d)
{
    const double s1 = side_of(a, b, c);
    const double s2 = side_of(a, b, d);
    const double s3 = side_of(c, d, a);
    const double s4 = side_of(c, d, b);
    return ((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0));
}

// ---------------------------------------------------------------- strokes

point end_of(const stroke& s)
{
    return s.pieces.empty() ? s.from : s.pieces.back().to;
}

// An arc piece on the page: its centre, radius, the angle of its start
// round the centre and the angle it sweeps, positive where atan2 grows,
// which with y down is clockwise.  SVG widens a radius too short for
// the chord to half the chord.
struct arc_on_page {
    point centre;
    double radius;
    double start;
    double sweep;
};

arc_on_page arc_of(point a, const stroke_piece& piece)
{
    const point b = piece.to;
    const double chord = apart(a, b);
    const double radius = std::max(piece.radius, chord / 2);
    const double rise = std::sqrt(std::max(0.0, radius * radius - chord * chord / 4));
    const point middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    const point normal = {-(b.y - a.y) / chord, (b.x - a.x) / chord};
    arc_on_page best{};
    double best_size = HUGE_VAL;
    for (const double side : {1.0, -1.0}) {
        const point centre = {middle.x + side * rise * normal.x, middle.y + side * rise * normal.y};
        const double start = std::atan2(a.y - centre.y, a.x - centre.x);
        double sweep = std::atan2(b.y - centre.y, b.x - centre.x) - start;
        if (piece.clockwise)
            while (sweep < 0)
                sweep += whole_turn;
        else
            while (sweep > 0)
                sweep -= whole_turn;
        // Of the two circles through both ends, the piece takes the one it
        // turns less than a half turn on.
        if (std::fabs(sweep) < best_size) {
            best = {centre, radius, start, sweep};
            best_size = std::fabs(sweep);
        }
    }
    return best;
}

// Points along something drawn, with how far along it each lies.
struct trail {
    std::vector<point> points;
    std::vector<double> along;
};

std::size_t steps_for(double length, double spacing)
{
    const double steps = std::ceil(length / spacing);
    return steps < 1 ? 1 : static_cast<std::size_t>(std::min(steps, most_samples));
}

trail sampled(const stroke& s, double spacing)
{
    trail t{{s.from}, {0}};
    point a = s.from;
    for (const stroke_piece& piece : s.pieces) {
        const double chord = apart(a, piece.to);
        if (!(chord > 0))
            continue;
        if (piece.radius == 0) {
            const std::size_t steps = steps_for(chord, spacing);
            for (std::size_t k = 1; k <= steps; ++k) {
                const double f = static_cast<double>(k) / static_cast<double>(steps);
                t.points.push_back(
                    k == steps ? piece.to
                               : point{a.x + (piece.to.x - a.x) * f, a.y + (piece.to.y - a.y) * f});
                t.along.push_back(t.along.back() + chord / static_cast<double>(steps));
            }
        }
        else {
            const arc_on_page arc = arc_of(a, piece);
            const double length = arc.radius * std::fabs(arc.sweep);
            const std::size_t steps = steps_for(length, spacing);
            for (std::size_t k = 1; k <= steps; ++k) {
                const double angle =
                    arc.start + arc.sweep * static_cast<double>(k) / static_cast<double>(steps);
                t.points.push_back(k == steps ? piece.to
                                              : point{arc.centre.x + arc.radius * std::cos(angle),
                                                      arc.centre.y + arc.radius * std::sin(angle)});
                t.along.push_back(t.along.back() + length / static_cast<double>(steps));
            }
        }
        a = piece.to;
    }
    return t;
}

// A circle's arc as the page shows a glyph: heading counter-clockwise
// from +x with y up, so the page's y is subtracted.
std::vector<point> circle_arc(point centre, double radius, double from, double through)
{
    const std::size_t steps = steps_for(radius * std::fabs(through), seen_spacing);
    std::vector<point> points;
    for (std::size_t k = 0; k <= steps; ++k) {
        const double angle = from + through * static_cast<double>(k) / static_cast<double>(steps);
        points.push_back(
            {centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)});
    }
    return points;
}

// The arrowhead at the end of a glyph's arc, as points filling it about a
// quarter pixel apart: the marker's triangle, at half the stroke's width to the
// unit, reaches 2 units past the arc's end, 8 back and 5 to either side.
std::vector<point> glyph_head(const turn_glyph& g, double radius, double width)
{
    const double end = g.from_heading + g.shown;
    const point at = {g.spot.x + radius * std::cos(end), g.spot.y - radius * std::sin(end)};
    const double way = g.shown < 0 ? -1 : 1;
    const point ahead = {-way * std::sin(end), -way * std::cos(end)};
    const point side = {-ahead.y, ahead.x};
    const double unit = width / 2;
    const point tip = {at.x + 2 * unit * ahead.x, at.y + 2 * unit * ahead.y};
    const point base = {at.x - 8 * unit * ahead.x, at.y - 8 * unit * ahead.y};
    const point left = {base.x + 5 * unit * side.x, base.y + 5 * unit * side.y};
    const point right = {base.x - 5 * unit * side.x, base.y - 5 * unit * side.y};
    constexpr int steps = 48;
    std::vector<point> points;
    for (int u = 0; u <= steps; ++u)
        for (int v = 0; u + v <= steps; ++v) {
            const double a = static_cast<double>(u) / steps;
            const double b = static_cast<double>(v) / steps;
            points.push_back({tip.x + a * (left.x - tip.x) + b * (right.x - tip.x),
                              tip.y + a * (left.y - tip.y) + b * (right.y - tip.y)});
        }
    return points;
}

// A chain of points, with a box round each run of them, so that a point
// far from every box is not measured against each of its stretches.
struct chain {
    std::vector<point> points;
    std::vector<box> runs;
};

constexpr std::size_t run_size = 32;

chain chained(std::vector<point> points)
{
    chain c{std::move(points), {}};
    for (std::size_t k = 0; k < c.points.size(); k += run_size) {
        box b = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (std::size_t j = k; j < std::min(k + run_size + 1, c.points.size()); ++j)
            b = {std::min(b.left, c.points[j].x), std::min(b.top, c.points[j].y),
                 std::max(b.right, c.points[j].x), std::max(b.bottom, c.points[j].y)};
        c.runs.push_back(b);
    }
    return c;
}

bool near_chain(point p, const chain& c, double reach)
{
    if (c.points.size() == 1)
        return apart(p, c.points.front()) < reach;
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        if (to_box(p, c.runs[r]) >= reach)
            continue;
        const std::size_t last = std::min((r + 1) * run_size, c.points.size() - 1);
        for (std::size_t j = r * run_size; j < last; ++j)
            if (to_segment(p, c.points[j], c.points[j + 1]) < reach)
                return true;
    }
    return false;
}

// ---------------------------------------------------------------- covers

// Something drawn over a view's strokes: a chain of points with its reach,
// or a filled box.  A thin one hides a line only where it runs along it.
struct cover {
    std::optional<chain> line;
    box area;
    double reach;
    bool thin;
};

cover thin_chain(std::vector<point> points, double width)
{
    return {chained(std::move(points)), {}, hiding_margin + width / 2, true};
}

cover disc(point centre, double radius)
{
    return {chained({centre}), {}, hiding_margin + radius, false};
}

cover filled(const box& b, double width)
{
    return {std::nullopt, b, hiding_margin + width / 2, false};
}

std::vector<point> outline(const box& b)
{
    return {{b.left, b.top},
            {b.right, b.top},
            {b.right, b.bottom},
            {b.left, b.bottom},
            {b.left, b.top}};
}

void glyph_covers(std::vector<cover>& covers, const turn_glyph& g)
{
    if (g.whole_turns)
        covers.push_back(thin_chain(circle_arc(g.spot, g.radius, 0, whole_turn), 1.5));
    const double radius = g.whole_turns ? g.radius + 6 : g.radius;
    covers.push_back(thin_chain(circle_arc(g.spot, radius, g.from_heading, g.shown), 2.5));
    // The head fills its triangle: every chord between its points lies in it.
    covers.push_back({chained(glyph_head(g, radius, 2.5)), {}, hiding_margin + 0.1, false});
}

void view_mark_covers(std::vector<cover>& covers, const panel& v)
{
    for (const turn_glyph& g : v.glyphs)
        glyph_covers(covers, g);
    // The ring is drawn hollow: what lies inside it is seen.
    if (v.start)
        covers.push_back(
            thin_chain(circle_arc(v.start->at, v.start->radius, 0, whole_turn), v.start->width));
    if (v.end)
        covers.push_back(disc(v.end->at, v.end->radius));
    for (const number_disc& n : v.numbers) {
        covers.push_back(disc(n.at, n.radius + 1));
        if (n.tie)
            covers.push_back(thin_chain({n.tie->from, n.tie->to}, 1));
    }
    for (const placed_label& label : v.labels) {
        covers.push_back(filled(label.bounds, 0));
        if (label.tie)
            covers.push_back(thin_chain({label.tie->from, label.tie->to}, 1));
    }
}

void inset_frame_covers(std::vector<cover>& covers, const inset_frame& f)
{
    covers.push_back(filled(f.frame, 1.5));
    covers.push_back(thin_chain(outline(f.locator), 1.5));
    covers.push_back(thin_chain({f.tie.from, f.tie.to}, 1));
}

// What is drawn after a view's strokes and glyphs begin: its own marks
// and labels, the insets drawn after it, the main view's marks and
// labels, the heading arrow and the scale bar.
std::vector<cover> drawn_after(const scene& s, std::size_t view)
{
    std::vector<cover> covers;
    if (view != 0)
        view_mark_covers(covers, s.panels[view]);
    for (std::size_t k = std::max<std::size_t>(view + 1, 1); k < s.panels.size(); ++k)
        if (s.panels[k].inset)
            inset_frame_covers(covers, *s.panels[k].inset);
    view_mark_covers(covers, s.panels.front());
    covers.push_back(thin_chain({s.arrow.from, s.arrow.to}, 2));
    covers.push_back(disc(s.arrow.to, 5));
    if (s.bar)
        covers.push_back(filled(s.bar->bounds, 0));
    return covers;
}

bool near_cover(point p, const cover& c)
{
    return c.line ? near_chain(p, *c.line, c.reach) : to_box(p, c.area) < c.reach;
}

// Marks the samples of a trail a cover hides: each one near a filled
// cover, or in a run near a thin one that lasts longer than a crossing.
void mark_hidden(const trail& t, const cover& c, std::vector<bool>& hidden)
{
    const double crossing = 2 * c.reach + hiding_run;
    std::size_t k = 0;
    while (k < t.points.size()) {
        if (!near_cover(t.points[k], c)) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end + 1 < t.points.size() && near_cover(t.points[end + 1], c))
            ++end;
        if (!c.thin || t.along[end] - t.along[k] >= crossing)
            for (std::size_t j = k; j <= end; ++j)
                hidden[j] = true;
        k = end + 1;
    }
}

// The longest stretch along a trail of samples that all hold.
template <typename holds> double longest_run(const trail& t, holds at)
{
    double longest = 0;
    std::optional<double> began;
    for (std::size_t k = 0; k < t.points.size(); ++k) {
        if (!at(k)) {
            began.reset();
            continue;
        }
        if (!began)
            began = t.along[k];
        longest = std::max(longest, t.along[k] - *began);
    }
    return longest;
}

// The longest stretch of a trail that shows: nothing hides it and, in an
// inset, it lies in the inset's view.
double longest_clear(const trail& t, const std::vector<bool>& hidden,
                     const std::optional<box>& clip)
{
    return longest_run(t, [&](std::size_t k) {
        return !hidden[k] && (!clip || inside(*clip, t.points[k]));
    });
}

// ---------------------------------------------------------------- views

struct view_trails {
    std::vector<trail> strokes;
    std::vector<chain> chains;
};

view_trails trails_of(const panel& v, double spacing)
{
    view_trails t;
    for (const line_stroke& s : v.strokes) {
        t.strokes.push_back(sampled(s.path, spacing));
        t.chains.push_back(chained(t.strokes.back().points));
    }
    return t;
}

bool draws_line(const line_stroke& s)
{
    return s.role == stroke_role::line || s.role == stroke_role::neighbour;
}

std::string legend_text(const scene& s, std::size_t line)
{
    std::string text;
    if (line >= s.legend.size())
        return text;
    for (const std::string& part : s.legend[line].lines)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

double span_of(const std::vector<point>& points)
{
    if (points.empty())
        return 0;
    const auto [least_x, most_x] =
        std::minmax_element(points.begin(), points.end(), [](point a, point b) {
            return a.x < b.x;
        });
    const auto [least_y, most_y] =
        std::minmax_element(points.begin(), points.end(), [](point a, point b) {
            return a.y < b.y;
        });
    return std::max(most_x->x - least_x->x, most_y->y - least_y->y);
}

// ---------------------------------------------------------------- seen

void check_seen(const scene& s, const motion_plan_lines& plan,
                const std::vector<view_trails>& trails, std::vector<std::string>& faults)
{
    std::vector<std::vector<cover>> after;
    std::vector<std::vector<cover>> strokes_over;
    for (std::size_t v = 0; v < s.panels.size(); ++v) {
        after.push_back(drawn_after(s, v));
        strokes_over.emplace_back();
        for (std::size_t k = 0; k < s.panels[v].strokes.size(); ++k)
            strokes_over.back().push_back(
                {trails[v].chains[k], {}, hiding_margin + s.panels[v].strokes[k].width / 2, true});
    }
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (spins_in_place(plan[i])) {
            const bool glyph = std::any_of(s.panels.begin(), s.panels.end(), [i](const panel& v) {
                return std::any_of(v.glyphs.begin(), v.glyphs.end(), [i](const turn_glyph& g) {
                    return g.line == i;
                });
            });
            if (!glyph)
                faults.push_back(line_name(i) + " turns on the spot but no view has its glyph");
            continue;
        }
        if (!drives(plan[i]))
            continue;
        double longest = 0;
        bool in_inset = false;
        double inset_span = 0;
        double main_span = 0;
        for (std::size_t v = 0; v < s.panels.size(); ++v) {
            const panel& view = s.panels[v];
            std::vector<point> in_view;
            for (std::size_t k = 0; k < view.strokes.size(); ++k) {
                const line_stroke& st = view.strokes[k];
                if (st.line != i || st.role != stroke_role::line)
                    continue;
                const trail& t = trails[v].strokes[k];
                in_view.insert(in_view.end(), t.points.begin(), t.points.end());
                std::vector<bool> hidden(t.points.size(), false);
                for (const cover& c : after[v])
                    mark_hidden(t, c, hidden);
                for (std::size_t later = k + 1; later < view.strokes.size(); ++later)
                    mark_hidden(t, strokes_over[v][later], hidden);
                const std::optional<box> clip = v == 0 ? std::nullopt : std::optional(view.area);
                longest = std::max(longest, longest_clear(t, hidden, clip));
            }
            // Its own inset is the one that enlarges it; another may show
            // it as it shows a neighbour.
            if (v != 0 && !in_view.empty() && view.enlarges[i]) {
                in_inset = true;
                inset_span = std::max(inset_span, span_of(in_view));
            }
            if (v == 0)
                main_span = span_of(in_view);
        }
        const bool called_small = ends_with(legend_text(s, i), "(too small to draw)");
        const bool called_crowded = ends_with(legend_text(s, i), "(too crowded to see clearly)");
        // What the legend says of a line is true of the picture: too small
        // to draw only where no view draws it 8 pixels across, too crowded
        // only where the main view does and no inset enlarges it.
        if (called_small && (main_span >= 8 || (in_inset && inset_span >= 8)))
            faults.push_back(line_name(i) + " is called too small to draw but spans " +
                             pixels(main_span) + " px in the main view and " + pixels(inset_span) +
                             " px in an inset");
        if (called_crowded && (main_span < 8 || in_inset))
            faults.push_back(line_name(i) + " is called too crowded to see but spans " +
                             pixels(main_span) + " px in the main view" +
                             (in_inset ? " and is in an inset" : ""));
        if (longest >= clear_stretch || called_small || called_crowded)
            continue;
        faults.push_back(line_name(i) + " is seen nowhere (longest clear stretch " +
                         pixels(longest) + " px)");
    }
}

// ---------------------------------------------------------------- alike

double direction_of(const stroke& s)
{
    const point e = end_of(s);
    return std::atan2(e.y - s.from.y, e.x - s.from.x);
}

void check_alike(const scene& s, const motion_plan_lines& plan, std::vector<std::string>& faults)
{
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool backwards = plan[i].speed * plan[i].duration < 0;
        const char* colour = nullptr;
        std::size_t colour_view = 0;
        bool dash_reported = false;
        bool colour_reported = false;
        std::optional<double> main_direction;
        for (std::size_t v = 0; v < s.panels.size(); ++v)
            for (const line_stroke& st : s.panels[v].strokes) {
                if (st.line != i || !draws_line(st))
                    continue;
                if (colour == nullptr) {
                    colour = st.colour;
                    colour_view = v;
                }
                else if (std::strcmp(colour, st.colour) != 0 && !colour_reported) {
                    faults.push_back(line_name(i) + " is drawn in " + colour + " in " +
                                     view_name(colour_view) + " but in " + st.colour + " in " +
                                     view_name(v));
                    colour_reported = true;
                }
                if (st.dashed != backwards && !dash_reported) {
                    faults.push_back(line_name(i) + " is " + (st.dashed ? "dashed" : "solid") +
                                     " in " + view_name(v) + " though it drives " +
                                     (backwards ? "backwards" : "forwards"));
                    dash_reported = true;
                }
                if (!straight(plan[i]) || st.path.pieces.empty())
                    continue;
                const double direction = direction_of(st.path);
                if (v == 0 && st.role == stroke_role::line) {
                    main_direction = direction;
                    continue;
                }
                if (v == 0 || !main_direction)
                    continue;
                const double off =
                    std::fabs(std::remainder(direction - *main_direction, whole_turn));
                if (off > 0.01)
                    faults.push_back(line_name(i) + " points " + number_text(off) +
                                     " rad away in " + view_name(v) + " from the main view");
            }
        for (const legend_row& row : s.legend) {
            if (!row.swatch || *row.swatch != i)
                continue;
            if (colour != nullptr &&
                (row.colour == nullptr || std::strcmp(row.colour, colour) != 0))
                faults.push_back(line_name(i) + "'s legend swatch is " +
                                 (row.colour != nullptr ? row.colour : "colourless") +
                                 " but the line " + colour);
            if (row.dashed != backwards)
                faults.push_back(line_name(i) + "'s legend swatch is " +
                                 (row.dashed ? "dashed" : "solid") + " though it drives " +
                                 (backwards ? "backwards" : "forwards"));
        }
    }
}

// ---------------------------------------------------------------- moved aside

// The longest run of a trail within gap of any of the chains.
double run_along(const trail& t, const std::vector<const chain*>& earlier, double gap)
{
    return longest_run(t, [&](std::size_t k) {
        return std::any_of(earlier.begin(), earlier.end(), [&](const chain* c) {
            return near_chain(t.points[k], *c, gap);
        });
    });
}

std::optional<point> leg_start(const panel& v, std::size_t line)
{
    const robot_leg& leg = v.robot[line];
    if (leg.strokes.empty() || leg.strokes.front() >= v.strokes.size())
        return std::nullopt;
    return v.strokes[leg.strokes.front()].path.from;
}

std::optional<point> leg_end(const panel& v, std::size_t line)
{
    const robot_leg& leg = v.robot[line];
    if (leg.strokes.empty() || leg.strokes.back() >= v.strokes.size())
        return std::nullopt;
    return end_of(v.strokes[leg.strokes.back()].path);
}

// Whether a connector of the line joins at to where the path runs: at
// the line's own end, or at the neighbouring leg's.
bool connected(const panel& v, std::size_t line, point at, point real,
               std::optional<point> neighbour)
{
    return std::any_of(v.strokes.begin(), v.strokes.end(), [&](const line_stroke& c) {
        if (c.line != line || c.role != stroke_role::connector)
            return false;
        const point a = c.path.from;
        const point b = end_of(c.path);
        const auto meets = [&](point other) {
            return apart(other, real) <= joined ||
                   (neighbour && apart(other, *neighbour) <= joined);
        };
        return (apart(a, at) <= continuous && meets(b)) || (apart(b, at) <= continuous && meets(a));
    });
}

void check_moved_aside(const scene& s, const motion_plan_lines& plan,
                       std::vector<std::string>& faults)
{
    for (std::size_t v = 0; v < s.panels.size(); ++v) {
        const panel& view = s.panels[v];
        const view_trails fine = trails_of(view, 1);
        for (std::size_t k = 0; k < view.strokes.size(); ++k) {
            const line_stroke& st = view.strokes[k];
            if (!draws_line(st) || st.path.pieces.empty() || st.offset != 0)
                continue;
            // Only an earlier line drawn 8 pixels across or more hides
            // what runs over it: a smaller one is a dot.
            std::vector<const chain*> earlier;
            for (std::size_t j = 0; j < k; ++j)
                if (draws_line(view.strokes[j]) && span_of(fine.chains[j].points) >= least_moved)
                    earlier.push_back(&fine.chains[j]);
            const double length = fine.strokes[k].along.back();
            // Too short to see: an inset enlarges it, where it is judged.
            if (length < least_moved)
                continue;
            const double needed = length < 2 * retrace_run ? length / 2 : retrace_run;
            const double run = run_along(fine.strokes[k], earlier, retrace_gap);
            if (run >= needed)
                faults.push_back(line_name(st.line) + ", " + pixels(length) +
                                 " px long, runs over an earlier line for " + pixels(run) +
                                 " px in " + view_name(v) + " without being moved aside");
        }
        // A connector spans no more than how far its line was moved aside,
        // and a pixel for rounding.
        for (const line_stroke& st : view.strokes) {
            if (st.role != stroke_role::connector)
                continue;
            const double length = apart(st.path.from, end_of(st.path));
            if (length > std::fabs(st.offset) + 1)
                faults.push_back("a connector of " + line_name(st.line) + " in " + view_name(v) +
                                 " is " + pixels(length) + " px long, its line moved " +
                                 pixels(std::fabs(st.offset)) + " px aside");
        }
        // Lines moved aside are joined to where they really start and end.
        for (const line_stroke& st : view.strokes) {
            if (st.role != stroke_role::line || st.offset == 0 || st.line + 1 >= plan.size())
                continue;
            const std::size_t i = st.line;
            const point real_start = view.robot[i].spot;
            std::optional<point> before;
            for (std::size_t j = i; j-- > 0 && !before;)
                if (drives(plan[j]))
                    before = leg_end(view, j);
            if (apart(st.path.from, real_start) > joined &&
                !connected(view, i, st.path.from, real_start, before))
                faults.push_back(line_name(i) + ", moved aside in " + view_name(v) +
                                 ", is not joined at its start");
            const point real_end = view.robot[i + 1].spot;
            std::optional<point> next;
            for (std::size_t j = i + 1; j < plan.size() && !next; ++j)
                if (drives(plan[j]))
                    next = leg_start(view, j);
            if (apart(end_of(st.path), real_end) > joined &&
                !connected(view, i, end_of(st.path), real_end, next))
                faults.push_back(line_name(i) + ", moved aside in " + view_name(v) +
                                 ", is not joined at its end");
        }
        // The robot drives one unbroken path.
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const robot_leg& leg = view.robot[i];
            if (leg.strokes.empty())
                continue;
            if (std::any_of(leg.strokes.begin(), leg.strokes.end(), [&view](std::size_t k) {
                    return k >= view.strokes.size();
                })) {
                faults.push_back("the robot's leg for " + line_name(i) + " in " + view_name(v) +
                                 " names a stroke the view does not have");
                continue;
            }
            for (std::size_t k = 0; k + 1 < leg.strokes.size(); ++k) {
                const double gap = apart(end_of(view.strokes[leg.strokes[k]].path),
                                         view.strokes[leg.strokes[k + 1]].path.from);
                if (gap > continuous)
                    faults.push_back("the robot's leg for " + line_name(i) + " in " + view_name(v) +
                                     " breaks by " + pixels(gap) + " px");
            }
            std::size_t next = i + 1;
            while (next < plan.size() && !drives(plan[next]))
                ++next;
            if (next == plan.size() || view.robot[next].strokes.empty())
                continue;
            const std::optional<point> from = leg_end(view, i);
            const std::optional<point> to = leg_start(view, next);
            if (from && to && apart(*from, *to) > continuous)
                faults.push_back("the robot jumps " + pixels(apart(*from, *to)) + " px in " +
                                 view_name(v) + " from " + line_name(i) + " to " + line_name(next));
        }
    }
}

// ---------------------------------------------------------------- marks

// A mark's shape: a box, a round (a disc, or a ring between two radii), a
// straight stretch, or a trace of points drawn reach to either side.
enum class shape { box_shape, round, stretch, trace };

struct mark {
    std::string name;
    shape form;
    box bounds;
    point centre;
    double inner;
    double outer;
    point from;
    point to;
    std::vector<point> points;
    double reach;
    // What the mark is part of: the parts of one thing (a glyph's arc and
    // head) are not measured against one another, nor against what the
    // mark meets by design (a leader its label, a tie its frame).
    int whole;
    std::vector<int> meets;
};

mark box_mark(std::string name, const box& b, int whole)
{
    return {std::move(name), shape::box_shape, b, {}, 0, 0, {}, {}, {}, 0, whole, {}};
}

mark round_mark(std::string name, point centre, double inner, double outer, int whole)
{
    return {std::move(name),
            shape::round,
            {centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer},
            centre,
            inner,
            outer,
            {},
            {},
            {},
            0,
            whole,
            {}};
}

mark stretch_mark(std::string name, point from, point to, int whole, std::vector<int> meets)
{
    return {std::move(name),
            shape::stretch,
            {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
             std::max(from.y, to.y)},
            {},
            0,
            0,
            from,
            to,
            {},
            0,
            whole,
            std::move(meets)};
}

mark trace_mark(std::string name, std::vector<point> points, double reach, int whole)
{
    box b = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const point& p : points)
        b = {std::min(b.left, p.x - reach), std::min(b.top, p.y - reach),
             std::max(b.right, p.x + reach), std::max(b.bottom, p.y + reach)};
    return {std::move(name),   shape::trace, b,     {}, 0, 0, {}, {},
            std::move(points), reach,        whole, {}};
}

bool round_meets_box(const mark& r, const box& b)
{
    return to_box(r.centre, b) < r.outer && farthest_in_box(r.centre, b) > r.inner;
}

bool round_meets_stretch(const mark& r, point a, point b)
{
    return to_segment(r.centre, a, b) < r.outer &&
           std::max(apart(r.centre, a), apart(r.centre, b)) > r.inner;
}

// Whether some point of a trace comes within its reach of another mark.
bool trace_meets(const mark& t, const mark& other)
{
    return std::any_of(t.points.begin(), t.points.end(), [&](point p) {
        switch (other.form) {
        case shape::box_shape:
            return to_box(p, other.bounds) < t.reach;
        case shape::round: {
            const double d = apart(p, other.centre);
            return d < other.outer + t.reach && d > other.inner - t.reach;
        }
        case shape::stretch:
            return to_segment(p, other.from, other.to) < t.reach;
        case shape::trace:
            return std::any_of(other.points.begin(), other.points.end(), [&](point q) {
                return apart(p, q) < t.reach + other.reach;
            });
        }
        return false;
    });
}

bool marks_meet(const mark& a, const mark& b)
{
    if (a.form > b.form)
        return marks_meet(b, a);
    if (!boxes_overlap(a.bounds, b.bounds) && a.form != shape::stretch && b.form != shape::stretch)
        return false;
    if (b.form == shape::trace)
        return trace_meets(b, a);
    switch (a.form) {
    case shape::box_shape:
        if (b.form == shape::box_shape)
            return boxes_overlap(a.bounds, b.bounds);
        if (b.form == shape::round)
            return round_meets_box(b, a.bounds);
        return through_box(b.from, b.to, a.bounds);
    case shape::round:
        if (b.form == shape::round) {
            const double d = apart(a.centre, b.centre);
            return d < a.outer + b.outer && d + a.outer > b.inner && d + b.outer > a.inner;
        }
        return round_meets_stretch(a, b.from, b.to);
    case shape::stretch:
        return stretches_cross(a.from, a.to, b.from, b.to);
    case shape::trace:
        break;
    }
    return false;
}

mark ring_of(const std::string& name, const ring_mark& r, int whole)
{
    return round_mark(name, r.at, r.radius - r.width / 2, r.radius + r.width / 2, whole);
}

// A glyph as drawn: its arc, the circle of its whole turns, and its head.
std::vector<mark> glyph_marks(const std::string& name, const turn_glyph& g, int whole)
{
    std::vector<mark> parts;
    const double radius = g.whole_turns ? g.radius + 6 : g.radius;
    parts.push_back(
        trace_mark(name, circle_arc(g.spot, radius, g.from_heading, g.shown), 1.25, whole));
    if (g.whole_turns)
        parts.push_back(trace_mark(name, circle_arc(g.spot, g.radius, 0, whole_turn), 0.75, whole));
    parts.push_back(trace_mark(name, glyph_head(g, radius, 2.5), 0.1, whole));
    return parts;
}

void check_apart(const std::vector<mark>& marks, std::vector<std::string>& faults)
{
    std::vector<std::string> said;
    for (std::size_t a = 0; a < marks.size(); ++a)
        for (std::size_t b = a + 1; b < marks.size(); ++b) {
            const mark& m = marks[a];
            const mark& n = marks[b];
            const auto meets = [](const mark& x, const mark& y) {
                return std::find(x.meets.begin(), x.meets.end(), y.whole) != x.meets.end();
            };
            if (m.whole == n.whole || meets(m, n) || meets(n, m) || !marks_meet(m, n))
                continue;
            const std::string fault = m.name + " overlaps " + n.name;
            if (std::find(said.begin(), said.end(), fault) == said.end()) {
                said.push_back(fault);
                faults.push_back(fault);
            }
        }
}

// A view's numbers as marks: each disc, ringed to its outer edge, and
// the leader that meets it.
// A number's leader may cross glyphs, as one must to reach a glyph ringed
// inside others, and the locator it leaves: glyphs and locators give what
// it may cross.
struct locator_mark {
    box square;
    int whole;
};

void number_marks(std::vector<mark>& marks, const panel& v, const std::string& owner, int& wholes,
                  const std::vector<int>& glyphs, const std::vector<locator_mark>& locators)
{
    for (const number_disc& n : v.numbers) {
        const std::string name = owner + "number of " + line_name(n.line);
        const int number = wholes++;
        marks.push_back(round_mark(name, n.at, 0, n.radius + 1, number));
        std::vector<int> meets = glyphs;
        meets.push_back(number);
        for (const locator_mark& l : locators)
            if (n.tie && inside(l.square, n.tie->from))
                meets.push_back(l.whole);
        if (n.tie)
            marks.push_back(stretch_mark("the leader of " + name, n.tie->from, n.tie->to, wholes++,
                                         std::move(meets)));
    }
}

// How far a point stands from the nearest of a view's drawn lines.
double off_drawn_lines(const panel& v, point p)
{
    double nearest = HUGE_VAL;
    for (const line_stroke& st : v.strokes)
        for (const point& q : sampled(st.path, joined).points)
            nearest = std::min(nearest, apart(p, q));
    return nearest;
}

// An inset's start ring, end dot and glyphs stand where its lines are.
void check_on_lines(const scene& s, std::vector<std::string>& faults)
{
    for (std::size_t v = 1; v < s.panels.size(); ++v) {
        const panel& view = s.panels[v];
        if (view.strokes.empty())
            continue;
        std::vector<std::pair<std::string, point>> marks;
        if (view.start)
            marks.emplace_back("start ring", view.start->at);
        if (view.end)
            marks.emplace_back("end dot", view.end->at);
        for (const turn_glyph& g : view.glyphs)
            marks.emplace_back("glyph of " + line_name(g.line), g.spot);
        for (const auto& [name, at] : marks) {
            const double off = off_drawn_lines(view, at);
            if (off > 1)
                faults.push_back(view_name(v) + "'s " + name + " stands " + pixels(off) +
                                 " px off its drawn lines");
        }
    }
}

void check_marks(const scene& s, std::vector<std::string>& faults)
{
    const panel& main = s.panels.front();
    // Each thing's number, to tell its parts and what it meets by design.
    int wholes = 0;
    std::vector<mark> marks;
    if (main.start)
        marks.push_back(ring_of("the start ring", *main.start, wholes++));
    if (main.end)
        marks.push_back(round_mark("the end dot", main.end->at, 0, main.end->radius, wholes++));
    marks.push_back(box_mark("the heading arrow", s.arrow.bounds, wholes++));
    std::vector<int> glyphs;
    for (const turn_glyph& g : main.glyphs) {
        glyphs.push_back(wholes);
        for (mark& part : glyph_marks("the glyph of " + line_name(g.line), g, wholes++))
            marks.push_back(std::move(part));
    }
    if (s.bar)
        marks.push_back(box_mark("the scale bar", s.bar->bounds, wholes++));
    std::vector<int> shared_locator(s.panels.size(), -1);
    std::vector<locator_mark> locators;
    for (std::size_t v = 1; v < s.panels.size(); ++v) {
        if (!s.panels[v].inset)
            continue;
        const inset_frame& f = *s.panels[v].inset;
        const int frame = wholes++;
        // Insets that enlarge one place share its locator.
        int locator = wholes++;
        for (std::size_t u = 1; u < v; ++u)
            if (s.panels[u].inset && same_box(s.panels[u].inset->locator, f.locator))
                locator = shared_locator[u];
        shared_locator[v] = locator;
        locators.push_back({f.locator, locator});
        marks.push_back(box_mark(view_name(v) + "'s frame", f.frame, frame));
        // A locator is a square's outline: it may frame the marks it
        // points out, so long as its sides run over none of them.
        const std::vector<point> sides = outline(f.locator);
        for (std::size_t k = 0; k + 1 < sides.size(); ++k)
            marks.push_back(
                stretch_mark(view_name(v) + "'s locator", sides[k], sides[k + 1], locator, {}));
        marks.push_back(stretch_mark(view_name(v) + "'s tie", f.tie.from, f.tie.to, wholes++,
                                     {frame, locator}));
    }
    number_marks(marks, main, "", wholes, glyphs, locators);
    for (const placed_label& label : s.panels.front().labels) {
        const int words = wholes++;
        marks.push_back(box_mark("the label '" + label.words + "'", label.bounds, words));
        if (label.tie)
            marks.push_back(stretch_mark("the leader of '" + label.words + "'", label.tie->from,
                                         label.tie->to, wholes++, {words}));
    }
    check_apart(marks, faults);

    const box drawing = {0, 0, s.width, std::min(s.height, s.legend_top)};
    std::vector<std::string> off;
    for (const mark& m : marks)
        if (!inside(drawing, m.bounds) && std::find(off.begin(), off.end(), m.name) == off.end())
            off.push_back(m.name);
    for (const std::string& name : off)
        faults.push_back(name + " lies off the drawing");
    for (std::size_t k = 0; k < main.strokes.size(); ++k) {
        const trail t = sampled(main.strokes[k].path, seen_spacing);
        const auto outside = std::find_if(t.points.begin(), t.points.end(), [&drawing](point p) {
            return !inside(drawing, p);
        });
        if (outside != t.points.end())
            faults.push_back(line_name(main.strokes[k].line) + "'s stroke leaves the drawing at " +
                             place_text(*outside));
    }

    // An inset's own marks, inside it and clear of one another.
    for (std::size_t v = 1; v < s.panels.size(); ++v) {
        const panel& view = s.panels[v];
        std::vector<mark> own;
        if (view.start) {
            own.push_back(ring_of(view_name(v) + "'s start ring", *view.start, wholes++));
            if (!inside(view.area, own.back().bounds))
                faults.push_back(own.back().name + " lies outside its view");
        }
        if (view.end) {
            own.push_back(round_mark(view_name(v) + "'s end dot", view.end->at, 0, view.end->radius,
                                     wholes++));
            if (!inside(view.area, own.back().bounds))
                faults.push_back(own.back().name + " lies outside its view");
        }
        // A glyph the view's clip cuts off reads as another angle.
        std::vector<int> own_glyphs;
        for (const turn_glyph& g : view.glyphs) {
            own_glyphs.push_back(wholes);
            bool cut = false;
            for (mark& part :
                 glyph_marks(view_name(v) + "'s glyph of " + line_name(g.line), g, wholes++)) {
                cut = cut || !inside(view.area, part.bounds);
                own.push_back(std::move(part));
            }
            if (cut)
                faults.push_back(view_name(v) + "'s glyph of " + line_name(g.line) +
                                 " is cut off at its frame");
        }
        const std::size_t first_number = own.size();
        number_marks(own, view, view_name(v) + "'s ", wholes, own_glyphs, {});
        for (const placed_label& label : view.labels) {
            const int words = wholes++;
            own.push_back(
                box_mark(view_name(v) + "'s label '" + label.words + "'", label.bounds, words));
            if (label.tie)
                own.push_back(stretch_mark(view_name(v) + "'s leader of '" + label.words + "'",
                                           label.tie->from, label.tie->to, wholes++, {words}));
        }
        for (std::size_t k = first_number; k < own.size(); ++k)
            if (!inside(view.area, own[k].bounds))
                faults.push_back(own[k].name + " lies outside its view");
        if (view.inset) {
            own.push_back(
                box_mark(view_name(v) + "'s scale bar", view.inset->bar.bounds, wholes++));
            if (!inside(view.inset->frame, view.inset->bar.bounds))
                faults.push_back(view_name(v) + "'s scale bar lies outside its frame");
        }
        check_apart(own, faults);
    }
}

// ---------------------------------------------------------------- glyphs

// Whether some label says an angle in radians, to the three digits the
// words give it, where they are plain digits.
std::vector<placed_label> every_label(const scene& s)
{
    std::vector<placed_label> all;
    for (const panel& v : s.panels)
        all.insert(all.end(), v.labels.begin(), v.labels.end());
    return all;
}

bool says_radians(const scene& s, double angle)
{
    const std::vector<placed_label> all = every_label(s);
    return std::any_of(all.begin(), all.end(), [angle](const placed_label& label) {
        if (!ends_with(label.words, " rad") || label.words.find("turn") != std::string::npos)
            return false;
        std::string digits;
        const std::string number = label.words.substr(0, label.words.size() - 4);
        for (std::size_t k = 0; k < number.size(); ++k) {
            if (number.compare(k, 3, "\u2009") == 0) {
                k += 2;
                continue;
            }
            digits += number[k];
        }
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        if (end != digits.c_str() + digits.size())
            return true; // powers of ten written out: the words name some angle
        return std::fabs(value - std::fabs(angle)) <= 0.006 * std::fabs(angle);
    });
}

void check_glyphs(const scene& s, const motion_plan_lines& plan, std::vector<std::string>& faults)
{
    for (std::size_t v = 0; v < s.panels.size(); ++v)
        for (const turn_glyph& g : s.panels[v].glyphs) {
            if (g.line >= plan.size())
                continue;
            const double angle = turned(plan[g.line]);
            const std::string name = "the glyph of " + line_name(g.line) + " in " + view_name(v);
            if ((g.shown < 0) != (angle < 0))
                faults.push_back(name + " turns the other way");
            if (std::fabs(angle) >= whole_turn) {
                if (!g.whole_turns)
                    faults.push_back(name + " turns " + number_text(angle) +
                                     " rad but is not drawn as whole turns");
                const std::vector<placed_label> all = every_label(s);
                const bool said =
                    std::any_of(all.begin(), all.end(), [](const placed_label& label) {
                        return label.words.find("turn") != std::string::npos;
                    });
                if (!said)
                    faults.push_back(name + " makes whole turns but no label says so");
                continue;
            }
            if (g.whole_turns)
                faults.push_back(name + " is drawn as whole turns for " + number_text(angle) +
                                 " rad");
            const bool to_scale =
                std::fabs(g.shown - angle) <= 1e-9 * std::max(1.0, std::fabs(angle));
            if (to_scale)
                continue;
            // It fits where its arc is three heads long within the widest
            // glyph, and what it leaves of a circle is a head long at least:
            // a circle closed all but a sliver reads as a whole turn.
            const double left_open = (whole_turn - std::fabs(angle)) * g.radius;
            if (g.radius <= 30 && g.radius * std::fabs(angle) >= 37.5 && left_open >= 12.5)
                faults.push_back(name + " shows " + number_text(g.shown) + " rad for " +
                                 number_text(angle) + " rad though it fits to scale at radius " +
                                 pixels(g.radius));
            if (!says_radians(s, angle))
                faults.push_back(name + " is not to scale and no label says " +
                                 number_text(std::fabs(angle)) + " rad");
        }
}

// ---------------------------------------------------------------- numbers

// Points of what draws a line in a view: its own strokes, or its glyph.
std::vector<point> drawn_points(const panel& v, const view_trails& trails, std::size_t line)
{
    // An inset that draws a line only next to those it enlarges draws it
    // still: that part is where it is seen.
    const bool as_neighbour =
        std::none_of(v.strokes.begin(), v.strokes.end(), [line](const line_stroke& s) {
            return s.line == line && s.role == stroke_role::line;
        });
    std::vector<point> points;
    for (std::size_t k = 0; k < v.strokes.size(); ++k)
        if (v.strokes[k].line == line &&
            (v.strokes[k].role == stroke_role::line ||
             (as_neighbour && v.strokes[k].role == stroke_role::neighbour)))
            points.insert(points.end(), trails.strokes[k].points.begin(),
                          trails.strokes[k].points.end());
    for (const turn_glyph& g : v.glyphs)
        if (g.line == line) {
            const std::vector<point> arc = circle_arc(
                g.spot, g.whole_turns ? g.radius + 6 : g.radius, g.from_heading, g.shown);
            points.insert(points.end(), arc.begin(), arc.end());
        }
    return points;
}

double nearest_of(point p, const std::vector<point>& points)
{
    double least = HUGE_VAL;
    for (const point& q : points)
        least = std::min(least, apart(p, q));
    return least;
}

// Every line the legend gives a swatch carries its number once, in a view
// that draws it, off every stroke there, and near its line or tied to it.
void check_numbers(const scene& s, const motion_plan_lines& plan,
                   const std::vector<view_trails>& trails, std::vector<std::string>& faults)
{
    per_line<int> count{};
    for (std::size_t v = 0; v < s.panels.size(); ++v) {
        const panel& view = s.panels[v];
        for (const number_disc& n : view.numbers) {
            if (n.line >= plan.size()) {
                faults.push_back("a number names line " + std::to_string(n.line + 1));
                continue;
            }
            ++count[n.line];
            const std::string name = "the number of " + line_name(n.line) + " in " + view_name(v);
            for (std::size_t k = 0; k < view.strokes.size(); ++k) {
                const double reach = n.radius + 1 + view.strokes[k].width / 2;
                const bool over = std::any_of(trails[v].strokes[k].points.begin(),
                                              trails[v].strokes[k].points.end(), [&](point p) {
                                                  return (v == 0 || inside(view.area, p)) &&
                                                         apart(p, n.at) < reach;
                                              });
                if (over)
                    faults.push_back(name + " lies on " + line_name(view.strokes[k].line));
            }
            const std::vector<point> own = drawn_points(view, trails[v], n.line);
            if (own.empty()) {
                faults.push_back(name + " stands where its line is not drawn");
                continue;
            }
            if (!n.tie && nearest_of(n.at, own) > 80)
                faults.push_back(name + " stands " + pixels(nearest_of(n.at, own)) +
                                 " px from its line with no leader");
            if (n.tie && (nearest_of(n.tie->from, own) > 6 ||
                          std::fabs(apart(n.tie->to, n.at) - n.radius - 1) > 0.5))
                faults.push_back("the leader of " + name + " joins neither its line nor its disc");
        }
    }
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool wanted = (drives(plan[i]) || spins_in_place(plan[i])) && i < s.legend.size() &&
                            s.legend[i].swatch.has_value();
        if (wanted && count[i] != 1)
            faults.push_back(line_name(i) + " has " + std::to_string(count[i]) +
                             " numbers on the drawing");
    }
}

// ---------------------------------------------------------------- anchors

// How far words may stand from the outermost mark of what they name with
// no leader, and how long a leader may run.
constexpr double beside_anchor = 12;
constexpr double longest_leader = 60;
// A glyph's arrowhead reaches past its arc by about half its width.
constexpr double glyph_head_reach = 7;

// What a word or number names, as the test measures it: a round of some
// reach about a spot, or the locator square that frames the spot.
struct anchor {
    point spot;
    double reach;
    std::optional<box> square;
};

// How far a box stands off an anchor's outermost mark: its round, or the
// square that frames it.
double off_anchor(const box& b, const anchor& a)
{
    const double off_round = std::max(0.0, to_box(a.spot, b) - a.reach);
    if (!a.square)
        return off_round;
    const double dx = std::max({a.square->left - b.right, 0.0, b.left - a.square->right});
    const double dy = std::max({a.square->top - b.bottom, 0.0, b.top - a.square->bottom});
    return std::min(off_round, std::hypot(dx, dy));
}

double glyph_reach(const turn_glyph& g)
{
    return (g.whole_turns ? g.radius + 6 : g.radius) + glyph_head_reach;
}

// The anchor at a spot of the main view: every mark there and every glyph
// that rings it, or the locator the spot lies in.
anchor anchor_at(const scene& s, std::size_t view, point spot, double own)
{
    const panel& main = s.panels[view];
    anchor a{spot, own, std::nullopt};
    if (main.start && apart(main.start->at, spot) <= main.start->radius)
        a.reach = std::max(a.reach, apart(main.start->at, spot) + main.start->radius +
                                        main.start->width / 2);
    if (main.end && apart(main.end->at, spot) <= main.end->radius)
        a.reach = std::max(a.reach, apart(main.end->at, spot) + main.end->radius);
    for (const turn_glyph& g : main.glyphs)
        if (apart(g.spot, spot) < g.radius)
            a.reach = std::max(a.reach, apart(g.spot, spot) + glyph_reach(g));
    for (std::size_t v = 1; v < s.panels.size() && view == 0; ++v)
        if (s.panels[v].inset && inside(s.panels[v].inset->locator, spot))
            a.square = s.panels[v].inset->locator;
    return a;
}

// The angle a glyph's words say, in radians, where they are plain digits
// and thin spaces; nothing where they are written with a power of ten.
std::optional<double> said_angle(const std::string& words)
{
    std::string plain;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words.compare(k, 3, "\u2009") == 0) {
            k += 2;
            continue;
        }
        plain += words[k];
    }
    double turns = 0;
    double rest = 0;
    char tail[16] = {};
    if (std::sscanf(plain.c_str(), "%lf turn%*[s] and %lf ra%1s", &turns, &rest, tail) == 3 ||
        std::sscanf(plain.c_str(), "%lf turn and %lf ra%1s", &turns, &rest, tail) == 3)
        return turns * whole_turn + rest;
    if (plain.find("turn") != std::string::npos &&
        std::sscanf(plain.c_str(), "%lf turn", &turns) == 1)
        return turns * whole_turn;
    if (plain.find("\u00d7") == std::string::npos &&
        std::sscanf(plain.c_str(), "%lf rad", &rest) == 1)
        return rest;
    return std::nullopt;
}

// The glyphs of a view that words may name: those whose angle the words
// say, or, for words with a power of ten, those too small or too large to
// draw to scale.
std::vector<const turn_glyph*> glyphs_named(const panel& v, const motion_plan_lines& plan,
                                            const std::string& words)
{
    const std::optional<double> said = said_angle(words);
    std::vector<const turn_glyph*> named;
    for (const turn_glyph& g : v.glyphs) {
        const double angle = std::fabs(turned(plan[g.line]));
        const bool fits =
            said ? std::fabs(*said - angle) <= 0.006 * angle + 0.01 : angle < 1e-3 || angle > 1e5;
        if (fits)
            named.push_back(&g);
    }
    return named;
}

// How often words stood off their anchors in ways the picture allows only
// where nothing else will do: a number on a leader longer than a glance,
// words in the row below the drawing.
struct leader_counts {
    int long_number_leaders;
    int rows_below;
};

// The lowest point of what the main view draws: its strokes and marks.
double lowest_drawn(const scene& s, const std::vector<view_trails>& trails)
{
    double lowest = -HUGE_VAL;
    for (const trail& t : trails.front().strokes)
        for (const point& p : t.points)
            lowest = std::max(lowest, p.y);
    for (const turn_glyph& g : s.panels.front().glyphs)
        lowest = std::max(lowest, g.spot.y + glyph_reach(g));
    return lowest;
}

void check_label_anchored(const scene& s, const motion_plan_lines& plan, std::size_t view,
                          const placed_label& label, double lowest,
                          std::vector<std::string>& faults, leader_counts& counts)
{
    const panel& main = s.panels[view];
    const std::string name =
        (view == 0 ? "" : view_name(view) + "'s ") + "the label '" + label.words + "'";
    // Each anchor the words may name, and the others of its kind.
    std::vector<anchor> own;
    std::vector<anchor> others;
    const auto mark_at = [&](const auto& mark) {
        return mark ? std::optional(anchor_at(s, view, mark->at, 0)) : std::nullopt;
    };
    const std::optional<anchor> start = mark_at(main.start);
    const std::optional<anchor> end = mark_at(main.end);
    if ((label.words == "start" || label.words == "end") && start && end) {
        own.push_back(label.words == "start" ? *start : *end);
        others.push_back(label.words == "start" ? *end : *start);
    }
    else if (label.words == "start and end" && start && end) {
        own = {*start, *end};
    }
    else {
        const std::vector<const turn_glyph*> named = glyphs_named(main, plan, label.words);
        for (const turn_glyph& g : main.glyphs) {
            const bool is_named = std::find(named.begin(), named.end(), &g) != named.end();
            (is_named ? own : others).push_back(anchor_at(s, view, g.spot, glyph_reach(g)));
        }
    }
    if (own.empty()) {
        faults.push_back(name + " names nothing drawn");
        return;
    }
    const auto nearest = [&label](const std::vector<anchor>& anchors) {
        double least = HUGE_VAL;
        for (const anchor& a : anchors)
            least = std::min(least, off_anchor(label.bounds, a));
        return least;
    };
    const double gap = nearest(own);
    if (!label.tie) {
        if (gap > beside_anchor)
            faults.push_back(name + " stands " + pixels(gap) +
                             " px from what it names with no leader");
        // Another anchor of its kind, at another spot, nearer.
        for (const anchor& other : others)
            if (apart(other.spot, own.front().spot) > 1 &&
                off_anchor(label.bounds, other) < gap - 0.5)
                faults.push_back(name + " stands nearer another mark than its own");
        return;
    }
    const double length = apart(label.tie->from, label.tie->to);
    const bool on_anchor = std::any_of(own.begin(), own.end(), [&label](const anchor& a) {
        return off_anchor(around(label.tie->from, 0, 0), a) <= 4;
    });
    if (!on_anchor)
        faults.push_back("the leader of " + name + " does not start at what it names");
    if (to_box(label.tie->to, label.bounds) > 1)
        faults.push_back("the leader of " + name + " does not end at its words");
    if (length <= longest_leader)
        return;
    if (label.bounds.top > lowest)
        ++counts.rows_below;
    else
        faults.push_back("the leader of " + name + " is " + pixels(length) + " px long");
}

void check_numbers_anchored(const scene& s, const std::vector<view_trails>& trails,
                            std::vector<std::string>& faults, leader_counts& counts)
{
    for (std::size_t v = 0; v < s.panels.size(); ++v) {
        const panel& view = s.panels[v];
        for (const number_disc& n : view.numbers) {
            const std::vector<point> own = drawn_points(view, trails[v], n.line);
            if (own.empty())
                continue;
            const std::string name = "the number of " + line_name(n.line) + " in " + view_name(v);
            if (n.tie) {
                const double length = apart(n.tie->from, n.tie->to);
                if (length > longest_leader)
                    ++counts.long_number_leaders;
                continue;
            }
            const auto closest = std::min_element(own.begin(), own.end(), [&n](point a, point b) {
                return apart(a, n.at) < apart(b, n.at);
            });
            const double gap = apart(*closest, n.at) - n.radius - 1.25;
            if (gap > beside_anchor)
                faults.push_back(name + " stands " + pixels(gap) +
                                 " px from its line with no leader");
            // No other line's stroke between the disc and its line.
            for (std::size_t k = 0; k < view.strokes.size(); ++k) {
                if (view.strokes[k].line == n.line)
                    continue;
                const std::vector<point>& other = trails[v].strokes[k].points;
                const bool between = std::any_of(other.begin(), other.end(), [&](point p) {
                    return to_segment(p, n.at, *closest) < 0.5 &&
                           apart(p, *closest) > view.strokes[k].width;
                });
                if (between) {
                    faults.push_back(line_name(view.strokes[k].line) + " runs between " + name +
                                     " and its line");
                    break;
                }
            }
        }
    }
}

// The heading arrow points along the final heading, its tail beside the
// end's outermost mark, or the locator that frames the end.
void check_arrow(const scene& s, const motion_plan_lines& plan, std::vector<std::string>& faults)
{
    double heading = 0;
    bool known = true;
    for (const plan_segment& line : plan) {
        heading += turned(line);
        // Past 2^52 radians a double holds no fraction of a turn: the
        // test cannot tell which way the robot ends up facing.
        known = known && std::fabs(turned(line)) < 0x1p52;
    }
    const point way = {s.arrow.to.x - s.arrow.from.x, s.arrow.to.y - s.arrow.from.y};
    const double length = std::hypot(way.x, way.y);
    const double across = (way.x * -std::sin(heading) - way.y * std::cos(heading)) / length;
    const double along = (way.x * std::cos(heading) - way.y * std::sin(heading)) / length;
    if (known && (!(along > 0.999) || std::fabs(across) > 0.01))
        faults.push_back("the heading arrow does not point along the final heading");
    const panel& main = s.panels.front();
    const anchor end = anchor_at(s, 0, main.end->at, main.end->radius);
    const double off = off_anchor(around(s.arrow.from, 0, 0), end);
    if (off > beside_anchor)
        faults.push_back("the heading arrow's tail stands " + pixels(off) +
                         " px from the end's marks");
}

// Words keep a letter's width from a number's disc, so that the digit
// and the words do not read as one, as "4end" did.
constexpr double words_from_digits = 4;

void check_words_off_numbers(const scene& s, std::vector<std::string>& faults)
{
    for (const panel& v : s.panels)
        for (const placed_label& label : v.labels)
            for (const number_disc& n : v.numbers)
                if (to_box(n.at, label.bounds) - n.radius - 1 < words_from_digits)
                    faults.push_back("the label '" + label.words + "' runs into the number of " +
                                     line_name(n.line));
}

leader_counts check_anchored(const scene& s, const motion_plan_lines& plan,
                             const std::vector<view_trails>& trails,
                             std::vector<std::string>& faults)
{
    leader_counts counts{};
    const double lowest = lowest_drawn(s, trails);
    for (std::size_t v = 0; v < s.panels.size(); ++v)
        for (const placed_label& label : s.panels[v].labels)
            check_label_anchored(s, plan, v, label, v == 0 ? lowest : HUGE_VAL, faults, counts);
    check_numbers_anchored(s, trails, faults, counts);
    check_arrow(s, plan, faults);
    check_words_off_numbers(s, faults);
    return counts;
}

// ---------------------------------------------------------------- space

// About how wide words are drawn, by a measure of the test's own: 0.6 of the
// 14-pixel font a character, near the font's own average advance.
double words_wide(const std::string& words)
{
    const auto characters = std::count_if(words.begin(), words.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0U) != 0x80U;
    });
    return 0.6 * 14 * static_cast<double>(characters);
}

void include_box(box& into, const box& b)
{
    into = {std::min(into.left, b.left), std::min(into.top, b.top), std::max(into.right, b.right),
            std::max(into.bottom, b.bottom)};
}

// The boxes of the picture's parts: the path with its marks, words and
// numbers, each inset, the scale bar and the legend.
std::vector<box> parts_of(const scene& s, const std::vector<view_trails>& trails)
{
    const panel& main = s.panels.front();
    box path = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const trail& t : trails.front().strokes)
        for (const point& p : t.points)
            include_box(path, {p.x, p.y, p.x, p.y});
    for (const turn_glyph& g : main.glyphs)
        include_box(path, g.bounds);
    if (main.start)
        include_box(
            path, grown(box{main.start->at.x, main.start->at.y, main.start->at.x, main.start->at.y},
                        main.start->radius));
    if (main.end)
        include_box(path, grown(box{main.end->at.x, main.end->at.y, main.end->at.x, main.end->at.y},
                                main.end->radius));
    include_box(path, s.arrow.bounds);
    for (const placed_label& label : s.panels.front().labels)
        include_box(path, label.bounds);
    for (const number_disc& n : main.numbers)
        include_box(path, n.bounds);
    // A locator is drawn round the path it frames, ink of its own.
    for (std::size_t v = 1; v < s.panels.size(); ++v)
        if (s.panels[v].inset)
            include_box(path, s.panels[v].inset->locator);
    std::vector<box> parts = {path};
    for (std::size_t v = 1; v < s.panels.size(); ++v)
        if (s.panels[v].inset)
            parts.push_back(s.panels[v].inset->frame);
    if (s.bar)
        parts.push_back(s.bar->bounds);
    double legend_right = 0;
    for (const legend_row& row : s.legend) {
        const key_entry& last = s.measures.key[s.key_turns ? 3 : 2];
        legend_right =
            std::max(legend_right, row.key ? last.name + words_wide(last.words) : row.left);
        for (const std::string& line : row.lines)
            legend_right = std::max(legend_right, row.left + words_wide(line));
    }
    parts.push_back({margin - 4, s.legend_top, legend_right, s.height - 20});
    return parts;
}

// The longest stretch from low to high that none of the spans covers,
// with where it starts.
std::pair<double, double> widest_gap(std::vector<std::pair<double, double>> spans, double low,
                                     double high)
{
    std::sort(spans.begin(), spans.end());
    double reached = low;
    std::pair<double, double> widest = {0, low};
    for (const auto& [from, to] : spans) {
        if (from - reached > widest.first)
            widest = {from - reached, reached};
        reached = std::max(reached, to);
    }
    if (high - reached > widest.first)
        widest = {high - reached, reached};
    return widest;
}

// No band across the whole picture, or down the whole of it, that holds
// none of its parts is wider than 60 pixels; the size is whole pixels.
void check_space(const scene& s, const std::vector<view_trails>& trails,
                 std::vector<std::string>& faults)
{
    if (s.width != std::ceil(s.width) || s.height != std::ceil(s.height) ||
        s.playing_height != std::ceil(s.playing_height))
        faults.push_back("the picture's size is not whole pixels: " + pixels(s.width) + " by " +
                         pixels(s.height));
    const std::vector<box> parts = parts_of(s, trails);
    std::vector<std::pair<double, double>> across;
    std::vector<std::pair<double, double>> down;
    for (const box& b : parts) {
        across.emplace_back(b.top, b.bottom);
        down.emplace_back(b.left, b.right);
    }
    const auto [high, from_y] = widest_gap(across, 0, s.height);
    if (high > 60)
        faults.push_back("an empty band " + pixels(high) +
                         " px high runs across the picture at y " + pixels(from_y));
    const auto [wide, from_x] = widest_gap(down, 0, s.width);
    if (wide > 60)
        faults.push_back("an empty band " + pixels(wide) + " px wide runs down the picture at x " +
                         pixels(from_x));
}

// ---------------------------------------------------------------- figures

// Whether words hold a whole part of five digits or more with no thin
// space between its thousands; the digits after a point are not grouped.
bool ungrouped(const std::string& words)
{
    std::size_t run = 0;
    bool after_point = false;
    for (const char c : words) {
        if (c >= '0' && c <= '9') {
            if (!after_point && ++run >= 5)
                return true;
            continue;
        }
        after_point = c == '.';
        run = 0;
    }
    return false;
}

void check_grouped(const scene& s, std::vector<std::string>& faults)
{
    std::vector<std::string> words;
    for (const placed_label& label : s.panels.front().labels)
        words.push_back(label.words);
    if (s.bar)
        words.push_back(s.bar->words);
    for (const panel& v : s.panels)
        if (v.inset)
            words.push_back(v.inset->bar.words);
    for (const legend_row& row : s.legend)
        words.insert(words.end(), row.lines.begin(), row.lines.end());
    for (const std::string& w : words)
        if (ungrouped(w))
            faults.push_back("'" + w + "' has a figure of five digits or more ungrouped");
}

// ---------------------------------------------------------------- faults

std::vector<std::string> faults_of(const scene& s, const motion_plan_lines& plan,
                                   leader_counts& counts)
{
    std::vector<std::string> faults;
    if (s.panels.empty())
        return {"the scene has no view"};
    std::vector<view_trails> trails;
    for (const panel& v : s.panels)
        trails.push_back(trails_of(v, seen_spacing));
    for (const panel& v : s.panels)
        for (const line_stroke& st : v.strokes)
            if (st.line >= plan.size())
                faults.push_back("a stroke names line " + std::to_string(st.line + 1));
    if (!faults.empty())
        return faults;
    check_seen(s, plan, trails, faults);
    check_alike(s, plan, faults);
    check_moved_aside(s, plan, faults);
    check_marks(s, faults);
    check_on_lines(s, faults);
    check_glyphs(s, plan, faults);
    check_numbers(s, plan, trails, faults);
    const leader_counts found = check_anchored(s, plan, trails, faults);
    counts.long_number_leaders += found.long_number_leaders;
    counts.rows_below += found.rows_below;
    check_space(s, trails, faults);
    check_grouped(s, faults);
    return faults;
}

// Checks a plan's scene, adding to counts how often it used what the
// picture allows only where nothing else will do.
void expect_faultless(const motion_plan_lines& plan, leader_counts& counts)
{
    const std::optional<scene> laid = lay_out(plan, read_population(plan), picture_medium);
    if (!laid) {
        ADD_FAILURE() << plan_text(plan) << ": no scene";
        return;
    }
    const std::vector<std::string> faults = faults_of(*laid, plan, counts);
    if (faults.empty())
        return;
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    ADD_FAILURE() << plan_text(plan) << ":" << all;
}

void expect_faultless(const motion_plan_lines& plan)
{
    leader_counts ignored{};
    expect_faultless(plan, ignored);
}

// ---------------------------------------------------------------- plans

// motion_plan's plan for a speed limit and population, as it prints it
// and as it reads back: six decimals in every field.
motion_plan_lines printed_plan(double speed, std::int32_t population)
{
    const plan_reading read = read_plan(format_plan(build_plan(speed, population)));
    EXPECT_EQ(read.error, "") << speed << " " << population;
    return read.plan;
}

double power_of_ten(std::mt19937& random, double least, double most)
{
    return std::pow(10.0, std::uniform_real_distribution<double>(least, most)(random));
}

double either_sign(std::mt19937& random, double value, double negative = 0.5)
{
    return std::bernoulli_distribution(negative)(random) ? -value : value;
}

// A line driving length (negative: backwards) while turning through angle.
plan_segment driving(std::mt19937& random, double length, double angle)
{
    const double speed = power_of_ten(random, -2, 2);
    double duration = length / speed;
    // Backwards as often by a negative duration as by a negative speed.
    double signed_speed = speed;
    if (duration < 0 && std::bernoulli_distribution(0.5)(random)) {
        signed_speed = -speed;
        duration = -duration;
    }
    return {signed_speed, angle / duration, duration};
}

plan_segment spot_turn(std::mt19937& random, double angle)
{
    const double duration = either_sign(random, power_of_ten(random, -1, 1), 0.2);
    return {0, angle / duration, duration};
}

double some_angle(std::mt19937& random)
{
    return either_sign(random, power_of_ten(random, -3, 1.3));
}

plan_segment any_line(std::mt19937& random, double scale)
{
    const double length = either_sign(random, scale * power_of_ten(random, -0.5, 0.5), 0.25);
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0:
        return {0, 0, 0};
    case 1:
        return spot_turn(random, some_angle(random));
    case 2:
    case 3:
        return driving(random, length, 0);
    default:
        return driving(random, length, some_angle(random));
    }
}

motion_plan_lines typed_plan(std::mt19937& random)
{
    motion_plan_lines plan{};
    const auto scale = [&random] {
        return power_of_ten(random, -3, 3);
    };
    switch (std::uniform_int_distribution<int>(0, 6)(random)) {
    case 0: // anything
        for (std::size_t i = 0; i < 4; ++i)
            plan[i] = any_line(random, scale());
        break;
    case 1: { // back over the first line, driving backwards or turned about
        const double length = scale();
        plan[0] = driving(random, length, 0);
        if (std::bernoulli_distribution(0.5)(random)) {
            plan[1] = driving(
                random, -length * std::uniform_real_distribution<double>(0.2, 1.5)(random), 0);
            plan[2] =
                driving(random, length * std::uniform_real_distribution<double>(0.2, 5)(random), 0);
            plan[3] = any_line(random, length);
        }
        else {
            plan[1] = spot_turn(random, either_sign(random, pi));
            plan[2] = driving(random,
                              length * std::uniform_real_distribution<double>(0.2, 1.5)(random), 0);
            plan[3] = any_line(random, length);
        }
        break;
    }
    case 2: { // small and large next to each other
        const double small = power_of_ten(random, -3, -1.5);
        const double large = power_of_ten(random, 2, 3);
        for (std::size_t i = 0; i < 4; ++i)
            plan[i] = any_line(random, std::bernoulli_distribution(0.5)(random) ? small : large);
        break;
    }
    case 3: // tiny lines after a long run
        plan[0] = driving(random, either_sign(random, power_of_ten(random, 4.5, 5.5), 0.2), 0);
        for (std::size_t i = 1; i < 4; ++i)
            plan[i] = any_line(random, power_of_ten(random, -3, 0));
        break;
    case 4: { // a whole plan at sizes next to the least doubles
        const double size = power_of_ten(random, -250, -150);
        for (std::size_t i = 0; i < 4; ++i) {
            const plan_segment line = any_line(random, 1);
            plan[i] = {line.speed * size, line.turn_rate, line.duration};
        }
        break;
    }
    case 5: // whole turns, driven and on the spot
        for (std::size_t i = 0; i < 4; ++i) {
            // One draw after another: the order in which the operands of a
            // sum or a call's arguments are worked out is the compiler's.
            const double turns = std::uniform_int_distribution<int>(1, 3)(random);
            const double rest = std::uniform_real_distribution<double>(0, 3)(random);
            const double angle = either_sign(random, whole_turn * turns + rest);
            plan[i] = std::bernoulli_distribution(0.5)(random)
                          ? spot_turn(random, angle)
                          : driving(random, either_sign(random, scale(), 0.3), angle);
        }
        break;
    default: // arcs driven backwards
        for (std::size_t i = 0; i < 4; ++i) {
            const double length = -scale();
            plan[i] = driving(random, length, some_angle(random));
        }
        break;
    }
    // A turn on the spot may come anywhere.
    if (std::bernoulli_distribution(0.3)(random))
        plan[std::uniform_int_distribution<std::size_t>(0, 3)(random)] =
            spot_turn(random, some_angle(random));
    plan[4] = {0, 0, 0};
    return plan;
}

motion_plan_lines typed(const std::string& text)
{
    std::string lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t bar = std::min(text.find(" / ", at), text.size());
        lines += text.substr(at, bar - at) + "\n";
        at = bar + 3;
    }
    const plan_reading read = read_plan(lines);
    EXPECT_EQ(read.error, "") << text;
    return read.plan;
}

TEST(scene, motion_plans_own_plans_are_drawn_whole_and_clear)
{
    // The same plans on every run, so that a failure can be run again.
    std::mt19937 random(20240611); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (int n = 0; n < 200; ++n) {
        const double speed = either_sign(random, power_of_ten(random, -3, 6));
        const std::int32_t population =
            std::bernoulli_distribution(0.5)(random)
                ? std::uniform_int_distribution<std::int32_t>(0, 2147483647)(random)
                : static_cast<std::int32_t>(std::min(power_of_ten(random, 0, 9.33), 2147483647.0));
        expect_faultless(printed_plan(speed, population));
    }
}

TEST(scene, typed_plans_are_drawn_whole_and_clear)
{
    std::mt19937 random(7); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (int n = 0; n < 300; ++n)
        expect_faultless(typed_plan(random));
}

// A sweep over as many plans as asked, from a seed that the checks above
// were not tuned on: MOTION_PLAN_SWEEP=SEED:COUNT, half of them typed and
// half motion_plan's, each failing plan printed in full with its faults.
// Without the variable it is skipped: bench/picture_sweep runs it.
TEST(scene, sweep)
{
    const char* asked = std::getenv("MOTION_PLAN_SWEEP");
    unsigned long seed = 0;
    int count = 0;
    if (asked == nullptr || std::sscanf(asked, "%lu:%d", &seed, &count) != 2 || count < 1)
        GTEST_SKIP() << "set MOTION_PLAN_SWEEP=SEED:COUNT";
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    leader_counts counts{};
    for (int n = 0; n < count; ++n) {
        if (n % 2 == 0) {
            expect_faultless(typed_plan(random), counts);
            continue;
        }
        const double speed = either_sign(random, power_of_ten(random, -3, 6));
        const auto population = std::uniform_int_distribution<std::int32_t>(0, 2147483647)(random);
        expect_faultless(printed_plan(speed, population), counts);
    }
    std::printf("numbers on leaders longer than %g px: %d; labels in the row below: %d\n",
                longest_leader, counts.long_number_leaders, counts.rows_below);
}

// The plans a sweep printed, checked again: MOTION_PLAN_CHECK=FILE, one
// plan to a line as the sweep prints them (a closing colon is left off).
// Without the variable it is skipped.
TEST(scene, listed_plans)
{
    const char* path = std::getenv("MOTION_PLAN_CHECK");
    if (path == nullptr)
        GTEST_SKIP() << "set MOTION_PLAN_CHECK=FILE";
    std::FILE* file = std::fopen(path, "r");
    ASSERT_NE(file, nullptr) << path;
    std::string line;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == ':')
            line.pop_back();
        if (!line.empty())
            expect_faultless(typed(line));
        line.clear();
    }
    std::fclose(file);
}

TEST(scene, plans_hard_to_draw_are_drawn_whole_and_clear)
{
    const std::vector<std::pair<std::string, std::string>> table = {
        {"a short arc of a huge turn rate", "3 1e-9 3e9 / 0 0 0 / 0 0 0 / 0 0 0 / 0 0 0"},
        {"a whole turn between tiny arcs",
         "1 1 0.001 / 100 1 6.283185307179586 / 1 1 0.001 / 0 0 0 / 0 0 0"},
        {"out and back far, then a turn", "1e5 0 10 / 1 1e-9 1 / -1e5 0 10 / 0 1 1 / 0 0 0"},
        {"small back and forth before a long run",
         "0.001 1 1 / 0.001 0 1 / -0.001 0 1 / 1000 0 1 / 0 0 0"},
        {"a short run before a long one", "1 0 1.2 / 1 0 100 / 0 0 0 / 0 0 0 / 0 0 0"},
        {"forwards, back and on over it", "1 0 1 / -1 0 0.5 / 1 0 5 / 0 0 0 / 0 0 0"},
        {"a whole turn, a half and more",
         "1 1 6.283185307179586 / 1 1 3.141592653589793 / 2 2 1 / 1 1 1 / 0 0 0"},
        {"a long run backwards, a tiny arc", "-1 0 1000 / 1 1 0.001 / 0 0 0 / 0 0 0 / 0 0 0"},
        {"sizes near the least doubles",
         "1e-200 0 1e-100 / 1e-200 1e-200 1 / 0 1 1 / 1e-300 0 1 / 0 0 0"},
        {"a quarter turn, a long run, turned back",
         "0 1.5707963 1 / 1 0 1000 / 0 -1 1 / 1 0 1 / 0 0 0"},
        {"a tiny step aside between turns",
         "1 0 3 / 0 1.5707963267948966 1 / 1 0 0.02 / 0 -1.5707963267948966 1 / 0 0 0"},
        {"nearly back over the first line", "1 0 1 / 0 3.14159 1 / 1 0 0.98 / 0 1 1 / 0 0 0"},
        // Its neighbour's stretch in the inset is so short that its
        // duration rounds to nothing.
        {"a run longer than any page, then an arc", "1e308 0 1 / 1 1 7 / 0 0 0 / 0 0 0 / 0 0 0"},
        // Numbers that must reach a glyph ringed inside others, or inside
        // a locator, or leave from beside a label.
        {"three whole turns ringed at the start",
         "0 -11.494145528994185 1.1496529490017713 / 0 -39.20967897663481 0.3874775656897089 / "
         "0 4.600221698652842 2.885409907787955 / 9.354600978471879 -12.033493441928057 "
         "1.1518835707846466 / 0 0 0"},
        {"whole turns inside a locator",
         "0.18828779429949868 0 2.6807344322795825 / 0 0 0 / 0 -53.629948980305564 "
         "0.2718730648696072 / 36.53955800547853 0.26936972342293536 0.7493931700151906 / 0 0 0"},
        {"three small turns and their words",
         "0 -0.0310468995974907 0.5680621160867108 / 0 -1.0295340134516275 0.4520680421125257 / "
         "0 -0.0016429786234710036 1.7970416772098425 / 0 0 0 / 0 0 0"},
        // Insets: one beside the drawing next to one inside it, and two
        // tied to one place.
        {"an inset inside and one beside",
         "0.027586420867077723 -0.11174580926630863 -8.916458932046542 / 0.06827386492821547 "
         "0.002608607888692251 -38.568909339299864 / 1.4755376180606876 0.010200852774414886 "
         "-0.17595040357860312 / -3.4960484219482972 9.222048670646055e-06 223.99350759773068 / "
         "0 0 0"},
        // A plan of motion_plan's: the run that leaves the short arc goes
        // back along it, where the inset shows it as a neighbour.
        {"a run back along the arc an inset enlarges",
         "-490196.092013 -531.050002 -59.050937 / -490196.092013 531.050002 -0.001883 / "
         "-490196.092013 0 4.859 / 0 0.1 20 / 0 0 0"},
        // The locator grows round the glyphs at the start, and so round
        // the start ring beside them.
        {"a locator grown round glyphs by the start ring",
         "0 -0.0008496574027595387 3.3522820791142336 / 0.05428773192497505 5.321432719053165 "
         "0.016645899621581042 / 0 -0.27241396373372057 1.83929607378631 / 0.0936033636271688 0 "
         "0.18268843221986844 / 0 0 0"},
        // Line 3 turns twice round a circle under a pixel across, too small
        // to see, but moved aside off the lines before it, it swells into
        // a ring 60 pixels across.
        {"a tight arc moved aside into a ring",
         "0.26344922302782703 4.23718339664388 -0.4974909752242868 / -0.10432952829310338 "
         "0.08073688021193691 0.02697134679601313 / -0.07328212614119685 -8.581305122453893 "
         "1.413959206420316 / -0.010506632694688578 -8.679359944909947e-05 224.3218268879627 / "
         "0 0 0"},
        // Two insets' places 5 pixels apart: each with a locator of its
        // own, the one tie could not but cross the other.
        {"two insets' places a few pixels apart",
         "74.04955619144849 -410.4576726146772 -2.08512044354002e-05 / 99.89904240237271 "
         "9.467019994419413 -0.013804717712775952 / -0.09674740234276236 -4.814993862482201 "
         "0.1066832448834505 / 0.010599845309616555 0.0015103690238284365 -11550.994187750977 / "
         "0 0 0"},
        // Four turns on the spot ringed round one place: the words of the
        // others take every near place of line 3's number.
        {"four turns ringed round one place",
         "0 3.6992733616603988 1.8118108384391762 / 0 -13.747940134036483 1.4025313074761117 / "
         "0 -2.2370225295501167 2.963863982373098 / 0 -4.45671520907419 0.262271161132672 / "
         "0 0 0"},
        // Line 3 leaves the end of a short line, where less than a pixel
        // along it would be driven over: it was moved aside as far as it
        // goes, and the run back over it after landed on it there.
        {"a run moved aside as far as it goes for nothing",
         "-0.0468911968981547 0 0.06907311276436902 / 0 0 0 / 0.12381047548419262 -0 "
         "-0.19577340495072004 / 0.8127328294012239 -0.008522636721549846 3.467004862802475 / "
         "0 0 0"},
        // The second inset's tie passes within a pixel of the first's
        // corner, between the points a tie was once looked at.
        {"a tie past another inset's corner",
         "6.911918806441342 502.6919023597215 0.004603663420915763 / 25.373859410287295 "
         "-75.59827195240639 0.00028100486670157564 / 2.450650736039388 -0.055168131809912827 "
         "88.4828829872406 / 0.5807665301108526 0 276.92653759184645 / 0 0 0"},
        {"two insets tied to one place",
         "0 0.009136587176461344 0.4510734569650582 / 98.45747755636638 -2624.467067792209 "
         "6.773383155785148e-05 / 0.013326874612200954 0 0.09046051670949415 / "
         "63.67993068657702 0 0.57487847683519 / 0 0 0"},
        // Two insets whose first's nearest place leaves the second no
        // place but one whose tie crosses the first's: moved along, it
        // leaves the second room by its own place.
        {"an inset moved along to leave the other room",
         "0.016221040538330504 0.3649188275094943 0.09107249467843533 / 35.41068206019068 0 "
         "1.870117660022273 / -7.343251815865203 0.0012949847273712428 14.369760281456736 / "
         "42.3827008718624 0 1.9828976921120778e-05 / 0 0 0"},
        // The first inset's every near place leaves the second's tie to
        // cross its own; placed second, beside the drawing, it does not.
        {"two insets placed the other way round",
         "-0.013313722629104598 0.002689484314378414 169.95109436645515 / -0.30162911574333856 "
         "2.4188176272312715e-05 133.8775893158181 / -6.295632525833288 -0.537727119971544 "
         "0.004999093483668485 / 0.05652698960294233 -0.0016774356224509405 -5238.54355147233 / "
         "0 0 0"},
        // A glyph at the start grown round the end dot close by, as far
        // as it reaches, left the glyph of the turn at the end no size
        // clear of it.
        {"a glyph grown round the end leaves the end's glyph room",
         "0 47.38432841819973 -0.40635949341911287 / 0 -2.246974375730672 3.3104885610924852 / "
         "1.4403258369814111 -0.44855475635146624 28.73649202062641 / 0 -22.318827041818874 "
         "-0.6399867336003289 / 0 0 0"},
        {"whole turns at the start ring round the end's glyph",
         "0 -0.570369319873705 0.38726181704689727 / 0 -91.80473655596468 -0.16857093792379835 / "
         "1.2612499828716974 -55.27726315307569 0.34657328280035476 / 0 29.340449141846655 "
         "0.29086637248842706 / 0 0 0"},
        // An inset's lines moved up to leave its glyph room below them,
        // line 2 along the frame's top, which hid it.
        {"an inset's lines moved up to its frame",
         "1.35152022859577 0 123958.43415682856 / -0.03696277547481289 0 1.4011943166216074 / "
         "51.380079226799104 -555.6190918120939 0.00472809116082718 / 0 0.33672323796509573 "
         "0.9146250395247093 / 0 0 0"},
        // A whole turn's circle rings a spot in the inset's locator, far
        // enough out not to be cut by it: no tie could leave the locator
        // without crossing the circle.
        {"a locator inside a glyph's circle",
         "21.170013502712912 -750.762055302546 0.02008707038222997 / 0.02818400030752757 "
         "-0.07560668509467039 -86.01350262513742 / 0 -8.552061131925793 0.9194362647461333 / "
         "2.087488910888204 -235.75859038511948 0.03735081256321938 / 0 0 0"},
        // The first inset's frame stood by the second's place: the
        // locator grown round both ran under its corner.
        {"an inset's frame by another's place",
         "-1.3726712632081597 3.2832892482344653e-05 33.19600429111128 / -74.91272862123436 "
         "4.855447435513214 1.8525344063956712 / -5.068345816975743 1678.796363548537 "
         "0.0009025782782918909 / -0.08900902329801685 7.93082930846143e-05 7306.928569331109 / "
         "0 0 0"},
        // Line 2's number's leader started on the line a tenth of a pixel
        // outside the locator it runs in, and crossed its side.
        {"a number's leader by a locator's side",
         "51.41667565926294 229.2517335410957 -2.694220654372957e-05 / -0.012849799468454538 "
         "6.643040529786085e-05 145.4918578365267 / -0.014598336945865611 11.608470429917729 "
         "0.17321477519643308 / -3.9358614523640565 -0.5972112548091072 20.36548892045997 / 0 0 "
         "0"},
        // Line 4's glyph, by the glyphs at the start, has no size clear of
        // them within a glyph's usual growth: it grows on round them.
        {"a glyph that must ring a larger one",
         "0 -1.65478525466451 -4.144263735164227 / 0 16.665510512713013 -1.2749377354964733 / "
         "22.695296834757734 326.623931284332 0.03933339044058812 / 0 -90.17735326049954 "
         "0.14910307833517533 / 0 0 0"},
        // Four rings of nearly one radius, each turning about 10^50 rad and
        // driving over the last.
        {"four rings over one another",
         "-0.00488864940240456 2.5575458638254732e+48 508.63670764361575 / "
         "-0.0047630199854578744 2.5578016439898722e+48 168.3964517616597 / "
         "-0.004805826337203681 2.5578016439898722e+48 -168.3964517616597 / "
         "-0.004805826337203681 2.5578016439898722e+48 -168.3964517616597 / 0 0 0"},
        {"four rings over one another, the first longer",
         "-0.0048886445137551575 2.5575458638254732e+48 873.6245207165587 / "
         "-0.004805816725560619 2.5578016439898722e+48 -168.3964517616597 / "
         "-0.004805816725560619 2.5578016439898722e+48 -168.3964517616597 / "
         "-0.00480582153138215 2.557801643989872e+48 -168.3964517616597 / 0 0 0"},
        // Turns on the spot whose glyphs an inset's frame once cut off.
        {"a turn at the end of a short run, by an inset's foot",
         "0.016832 2.1e-05 896053690.629881 / 0.016832 -2.1e-05 46599.079028 / "
         "0.016832 0 5.752 / 0 0.1 20 / 0 0 0"},
        {"whole turns either side of a small circle",
         "0.010083363811211724 -0.0011153705969227047 11977.83511525079 / 0 42.50853655907173 "
         "0.16917647857727464 / 0.09717796477429928 0.5645089364824825 -11.579897543266645 / 0 "
         "-6.055057196359929 3.470858168587802 / 0 0 0"},
        {"whole turns round a small circle by the start",
         "2.9492847898690058 -5082.519587042631 -0.003030116507281367 / 0 -2.0707773671503547 "
         "4.247788321698659 / 0 60.990670572444614 0.3570706517416893 / 16.655847566422302 "
         "-175.36231775973718 0.07368097716179119 / 0 0 0"},
        // An inset whose start ring or end dot stood off the lines it
        // drew: the line that starts or ends there was not drawn.
        {"a start ring in an inset where the first line starts",
         "-2630.841596 -2.272978 -27217.15632 / -2630.841596 2.272978 -0.439951 / "
         "-2630.841596 0 4.35 / 0 0.1 20 / 0 0 0"},
        {"an end dot in an inset where the last line ends",
         "2.434488139045876 0.0011037464576826412 -261.61849312407935 / -0.24883233112722541 "
         "0.0046892961644657595 3.9470784860374066 / 19.633702624978152 -47.579565422332784 "
         "-0.003397016992635277 / 1.4386898305540134 -0.873020812075576 -0.014106279032456499 / "
         "0 0 0"},
        // Words whose only places near their anchors were held by two
        // other things at once, each of which had somewhere else to go.
        {"a number held off by two others",
         "0 6.900601171391591 2.1346416917031603 / -28.401507801468362 73900.7833389081 "
         "0.00019366102466702312 / 0 2.782056057045316 -0.3252928870787125 / 73.97348668875323 "
         "-6549.683612271482 0.0022441729166792646 / 0 0 0"},
        {"an angle's words held off by two others",
         "42.57549946600718 -47856.06994601532 0.00018821941733808737 / 0 10.237309972183322 "
         "1.75824860030304 / 0.15980828325748006 0 0.008433840511139436 / 0.20055340189208806 "
         "0.012025513048608502 19.668189105247368 / 0 0 0"},
        // Room made for glyphs must not leave the line too small to see.
        {"two turns before a short arc to the end",
         "0.1408165863042879 -0.554223853558566 2.692972928158586 / 0 0.0352313217848861 "
         "0.7546933101602212 / 0 -0.3415220576601632 1.1070020745589493 / 0.0473270019109776 "
         "0.610006485696733 0.1070430896018964 / 0 0 0"},
        // A line inside the start ring is seen through it.
        {"a tiny whole circle round the start",
         "-5.061570799987092e-158 -9.467651695089684 0.7687156000603559 / 3.4083112551362846e-158 "
         "0 4.576259642615727 / 2.2295842110316123e-158 0 2.499966562290248 / "
         "-1.4641690062462024e-158 0.00031993473460372075 14.582859689437125 / 0 0 0"},
        // Moved to the robot's left, it crosses the arc it runs back along
        // however far it goes: it goes to its right.
        {"back along an arc that bends to its left",
         "3.5503665407174967e-169 0.23942931880660823 0.7876304768423557 / "
         "-4.425878496816795e-167 2.359866172568436 0.006693345259336287 / "
         "8.104858651854245e-171 0 71.79248730048158 / 0 0 0 / 0 0 0"},
        // Moved to the robot's left off the short arc it leaves back along,
        // it bends back across it, leaving too little of it to see: it
        // goes to its right, bending away.
        {"an arc moved aside bends back across the short one",
         "-33.18318254189487 0 1120.3463043353588 / 0 0 0 / -5.908439596113119 8.301854150244274 "
         "0.001594725286119514 / 1.4583820170954445 -87.24918919025731 0.023449175619450476 / "
         "0 0 0"},
        // The same of a neighbour in an inset, moved off the short run it
        // leads back along and across the arc before it.
        {"a neighbour moved aside across the arc before",
         "0.011118944061721755 -1.9847599110775833 -1.744850678182403 / 0.06549575355271561 "
         "3.416019369902478 0.1897417177856733 / 24.934641760549752 0 0.0004368636127416284 / "
         "-0.016923075856050487 -0.00016482343267667723 13196.096462936834 / 0 0 0"},
        // The arrow's place ahead is the number's only one clear of the
        // end's label, which has to move for it.
        {"the arrow, a number and the end's label at one end",
         "6.007198138986244 0 10.70717267946388 / -4.736832187910584 0 0.034979035505733946 / 0 0 "
         "0 / 0.013713158940729912 -2.222630546603248e-05 365.06203174261674 / 0 0 0"},
        // A glyph's words in the row below the drawing, the scale bar in a
        // band of its own: the words' leader runs down past the bar.
        {"words below the drawing and the bar in its band",
         "0.025242366225134198 0.06467643638452378 2.6298687845524826 / 0 45.522598728690866 "
         "0.1553058193097551 / 0 -35.51366115603771 0.3591322222958479 / 15.889693390135095 0 "
         "5.0589391805699035 / 0 0 0"},
        // The end's glyph reaches into the start's locator: a leader from
        // its edge there would run over the start ring.
        {"a glyph reaching into another mark's locator",
         "0.04193428059235277 -2.2075590835971965 9.363560169309414 / 6.647972061760115 "
         "0.3401895722916157 19.36850831553153 / 0 2.363801135234361 9.1836175505325 / 0 "
         "68.77693932051761 0.3029440050583051 / 0 0 0"},
        // The glyphs grow round the locator at the drawing's right edge,
        // beyond the main view: a number still stands by them.
        {"a glyph beyond the main view's edge",
         "0.7606056267167495 0 0.031262711551522875 / 0 -1.0111745945285018 0.5139048228937463 / "
         "0 0.0003403379969356771 6.587210703314038 / -19.68219585163784 0 5.452254653510635e-05 "
         "/ 0 0 0"},
        // The end's locator takes the places ahead of the end, and its
        // tie the places above: the arrow stands just past its side.
        {"the arrow beside the end's locator",
         "0 -0.002468012061433017 2.669511268440973 / 0.24335422206015553 0.0005068248841254881 "
         "5.771240958546083 / 0 0 0 / 0.6933105895275046 -0 -0.04925966156505669 / 0 0 0"},
        // Two ties leave the end's locator; the shortest ran where the
        // arrow would stand.
        {"ties clear of the arrow's way",
         "0 -0.0035985300542844315 3.271039513635943 / 16.71345628065253 0 0.13256068111689165 / "
         "0.34751443047553365 863.3209010415256 0.007961231318512 / 0.04540470617784605 0 "
         "0.507101846458105 / 0 0 0"},
        // Beside the start ring, "start" stood as near the glyph round the
        // end, whose head reaches a little past what it was taken to.
        {"a label between its mark and a glyph close by",
         "-4407.311017 -3.68184 -18588.260768 / -4407.311017 3.68184 -0.271603 / -4407.311017 0 "
         "0.816 / 0 0.1 20 / 0 0 0"},
        // One glyph's head reaches in between two points of the glyph
        // round a spot close by.
        {"a glyph's head between another's points",
         "0 -72.37071075895227 0.18909238715654866 / 0.45078422796761725 -1.5254654720660183 "
         "-4.5989032381804265 / 0 -36.76265905562013 0.5192155569374418 / 69.18133619622185 "
         "-61.00396468735699 0.33644260111196367 / 0 0 0"},
        // Insets above the path move down to stand 48 pixels above the
        // locator, itself above the path.
        {"insets above a locator that stands above the path",
         "-11.10939499995785 -0.0010824192403247454 7.047953157087503 / 13.566053188873433 "
         "3.155026553771935 -0.008257982971173914 / 1.654310140517063 -0.0017403216583881786 "
         "-1.6182982026765722 / 0 -0.0007053233932304387 2.069212368823445 / 0 0 0"},
        // The glyph's words go to the row below the drawing; the scale bar
        // and a number stood in the way of their leader down.
        {"a leader down to the row below, clear of the bar",
         "31.76056024963383 113553.05217409703 0.00018386086029204528 / 0.010409103237162064 "
         "0.0007320349326924483 20900.262396690687 / 0 -26.469331925574945 0.7121316006547579 / "
         "-0.041591920192637036 -0.6389713985816977 20.337979520841067 / 0 0 0"},
        // The inset beside the drawing stood off it by the room kept for
        // a glyph that grew smaller.
        {"an inset beside, moved in",
         "0 -0.24642309647894645 -0.4932176197077715 / 15.558359036279526 -0.0003217296687112813 "
         "41.55978517969022 / 2.5688229849362445 0 0.0014282419125715754 / 0 0.6238872393813681 "
         "7.6537376522248435 / 0 0 0"},
        // Two glyphs at the two ends of an inset's tiny ring, each at the
        // most a turn and more: no room of the inset's fits both whole,
        // and the widest cut both off at the frame.
        {"an inset's glyphs that no room fits whole",
         "0 2.427665733839392 2.6408108585585808 / -0.02716511804594167 48.29914391489687 "
         "0.18344748499548363 / 0 4.525025249958416 1.9890747107540951 / 0.019484864088377248 "
         "0.0009038232467490648 -14539.125136010749 / 0 0 0"},
        // The locator stands inside the rings of two glyphs at the end;
        // grown round them it would run into the inset beside the
        // drawing, so its tie crossed both glyphs.
        {"an inset beside moved clear of a locator grown round glyphs",
         "0.028037909602505167 0.002161337077357657 65.72881317490135 / 0 7.0313172689387615 "
         "2.126602119385447 / 0 18.1727916663654 0.9605013339231132 / 0.36419950726733297 "
         "0.005305135513433703 0.3642700873837473 / 0 0 0"},
        // An inset enlarges two tiny lines by a glyph; the glyph's words
        // had room only above it, over the line the inset is for, and hid
        // all but 19 pixels of it.
        {"an inset's words that would hide the line it enlarges",
         "-0.6581108148687483 -0.09646787726357399 69.83754117061511 / 0 -1.6204504166628069 "
         "4.539541429652493 / -2.014554107698712 -3.4344602490879295 0.0016869111223911711 / "
         "1.3966711498203481 -1.9830238658163055 -0.0037322598707922898 / 0 0 0"},
        // Two insets placed as if the start's locator were as small as
        // any: grown round the start ring, it stood where the other's tie
        // had to pass, and the tie ran along its side, in one plan, and
        // along the first inset's tie, in the other.
        {"an inset's tie past a locator grown round the start ring",
         "-1.1263489342984998 -2.4435029826000028 0.06033543461396744 / -0.05582462674774053 "
         "-0.2431504697883247 8.444741089621234 / 57.43473079574952 -60.14490019304227 "
         "-0.0007974338846596323 / 0.23490485469128136 0.1773086102975846 -32.83602504487696 / "
         "0 0 0"},
        {"an inset's tie past another's tie from a locator grown round the start ring",
         "-0.2643906456134155 0.027304291475366952 0.2769545948906608 / -0.5144800400088482 "
         "-0.021842898922133574 0.755895059497448 / -0.07696611873240031 "
         "-0.003953432639518179 0.3385397567225298 / 0.8714629280965613 -0.6060197819114164 "
         "-32.236923060442294 / 0 0 0"},
        // Two insets by the end: the first took the place nearest it,
        // where the second's tie could run only under the first, and the
        // second stood beside the drawing far below its foot, an empty
        // band of some 130 pixels across the picture above it.
        {"a second inset beside far below the drawing's foot",
         "0 -0.08425872846706524 0.9105363457993988 / 50.3183191624068 -0 -0.16447285560862052 / "
         "2.924593901623261 19.18908082222588 0.10855670585261654 / 29.72169742989322 0 "
         "3.2415126758429606e-05 / 0 0 0"},
        {"a second inset beside far below the drawing's foot, a second plan",
         "3.1487660466209997 -7.275651553138315e-05 -53.28083076719251 / 0.014653874459573807 "
         "-0.0031797875833483855 -99.82611088334379 / 0.19484898171739637 0.0052922219300553805 "
         "-313.7010971805131 / 1.3953885446752523 -3919.83645653234 -0.0018922905551925302 / 0 0 "
         "0"},
        // Two insets, each across from its locator: the first tie took
        // its shortest way, across the only way the second's had.
        {"a first inset's tie across the only way of the second's",
         "0.011149989924569073 1.8126783443133774e-05 -24120.429725864065 / -0.5705172319998663 "
         "972.2918433776638 0.002581263671016604 / -10.864079284181088 0.22204442377307335 "
         "9.231679419508955 / 0.012421965627322333 0.23362349595867898 -0.9339127587130898 / 0 0 "
         "0"},
        // Two insets on one locator, with room inside only where one
        // frame stands across every way of the other's tie: only a place
        // beside the drawing leaves both clear, which the pair was never
        // weighed with, and one tie ran through the other's frame.
        {"two insets on one locator, one tie clear only from beside",
         "0.3493659098503257 0.0038178190730484263 -2652.8900006212875 / -0.0974061412831551 "
         "689.3507246907415 0.026702105143825757 / -55.42341606029665 -684.877095249275 "
         "0.009563561420938898 / 0.39691116235806495 -4.3413256240636225e-05 -661.0850063885085 / "
         "0 0 0"},
        {"two insets on one locator, one tie clear only from beside, a second plan",
         "0.6442603443304473 -0.767860968147559 0.006321347340759488 / 0.3914515466531722 -0 "
         "-0.0025136555606548824 / 0.01397200423866506 -0.0006018128994724052 -5839.233252781318 / "
         "-1.190214062448136 0 139.66159388552785 / 0 0 0"},
        // The inset's start ring and end dot stand 3 pixels apart: the
        // ring grows round the dot, as the main view's does.
        {"an inset's start ring round its end dot",
         "0 8.346828083168033 1.0943847956856843 / 0 -22.925943151566862 0.3286416580498785 / "
         "0.040424603032178645 -0.054011699724001924 234.19779187449615 / -92.28527009698996 "
         "6779.124157346044 0.0030647957373458943 / 0 0 0"},
        // A turn at the start lies just below an inset's view until its
        // lines move up to give the other turn's glyph room: it comes
        // into the view then, its glyph not given room.
        {"an inset's turn brought into view by its lines' move",
         "0 34.26845773674768 0.6247074250374964 / 0.829679340414302 0.019904606427666678 "
         "317.9716981466466 / 0 72.2777099674808 0.2631874783547697 / -0.6892242627452628 "
         "0.3560445502442548 17.65211490013217 / 0 0 0"},
        // Two glyphs' circles, of radius some 80 pixels, cross too steeply
        // for the points along either to come near the other's stretches.
        {"two glyphs' circles crossing between their points",
         "1.375450691100585 1845.5538700403647 0.010682846035614126 / 0 8.645531070539981 "
         "2.3018300320678327 / 0.12073694199748825 -6.456211480125399 1.9993163529431883 / 0 "
         "-4.762820734039895 -2.860460793303796 / 0 0 0"},
        // Two insets share one locator, the box round both squares: it
        // reached the end dot beside them, which neither square did, and
        // its side ran over it.
        {"a locator shared by two insets by the end dot",
         "0.42255005565471104 -11.905508433695159 1.6805331111845971 / 0.38393795565620487 "
         "-1.179831990726154 16.651767289067198 / -46.72696287628566 -8957.845335115531 "
         "0.002252880025953256 / 0.5327827058937866 0.5486610287821511 34.58096721854416 / 0 0 0"},
        // The locator grows round a turn's glyphs past the drawing's
        // foot, and the glyph's words, with no room beside it, went to the
        // row below the drawing, laid over the locator's foot.
        {"words below the drawing under a locator grown past its foot",
         "1.5944423625006274 -0.0001079725281496821 -22.307387178769392 / 2.051527014213057 "
         "-92.15715139709124 -0.09202566398816019 / 0 70.67239579733442 0.20203862855828492 / "
         "8.874953649047798 0.013909090919151828 -0.39519596878641977 / 0 0 0"},
        // A turn on the spot at the start, in a locator grown round the
        // start ring that rings the end: no size of its glyph is clear of
        // all round it, and the least, round the whole locator, ran over
        // an inset's frame and the other's tie.
        {"a glyph in a large locator with no size clear",
         "0 1.3210951721569155 9.926009290855706 / 0.15576770358586287 -33.75642761691741 "
         "0.6259018718345125 / 0.04177684615773902 0.0009520233910143509 6619.429787526751 / "
         "0.010192302334654582 -0.0021207517311956506 8939.931106204955 / 0 0 0"},
        // The last line, short, is driven backwards, so that the heading
        // points back along it: a short arrow beside it kept its box off
        // the line, but its head came within a pixel or two of it and hid
        // all but 17 pixels of it.
        {"a short arrow beside a short last line driven backwards",
         "-0.7987902553177914 6.159664244492165 0.001703154921385444 / -0.16446738736838273 "
         "0.16610981928917212 48.63539905125947 / 7.395024440934283 -107.41685351039224 "
         "-0.06227657985403882 / -2.1431678070399856 -0.01621207449270395 0.08148725763439743 / "
         "0 0 0"},
        // The end's locator stands at the drawing's right side and the
        // glyph's words take the only place above it: the arrow stands
        // past the side, the drawing wider for it.
        {"the arrow past the drawing's right side",
         "6.802161441809219 0 16768.35163738841 / 0 -1.3168458227627693 8.678594836889555 / "
         "4.033293661831734 0 0.00100040329656028 / 0 0 0 / 0 0 0"},
        // The end's locator stands at the drawing's left side, the heading
        // pointing left: the room round the path grows for the arrow
        // rather than have it stand 14 pixels off the locator.
        {"the arrow past the drawing's left side",
         "-2.3169612805912343 0 7.646855885842212 / 0 0 0 / 0 -2.939259527317806 "
         "5.863579111362405 / 42.48580075158641 4388.736609697724 0.001760401408148301 / 0 0 0"},
        // Two turns on the spot where the plan starts and ends: their
        // glyphs ring the locator round the start ring wider than the room
        // kept for them, and the frame stood where the locator could not
        // grow round them, so its tie crossed both.
        {"glyphs ringed round a locator round the start ring",
         "0 -77.23450944784895 -0.1783714675427732 / 0 -10.15921754569909 2.0820238303514005 / "
         "0.2651717666497398 0.01313270120509018 962.5960985422664 / 1.2175557689668088 "
         "1219.1069861319256 0.012333753218994244 / 0 0 0"},
        // A turn on the spot at the start, in the first inset's locator:
        // the second inset, tied to the end, stood where its tie could pass
        // the start only across the glyph or across the first inset's tie.
        {"a tie past the glyph in another inset's locator",
         "0 -0.018754407907081525 0.9421048429208037 / 0.026842674570003347 -355.819942158472 "
         "0.06063130782919036 / 46.6153958246866 -22.523776350384626 0.5701431590734185 / "
         "0.1907183297443913 238.73401921841688 0.05269287945873016 / 0 0 0"},
        // A glyph at the drawing's right edge, beyond the main view, hard
        // by an inset's frame: no place by it is free, and its number goes
        // below the drawing.
        {"a glyph's number with no place by it",
         "0.6944439496389888 0 1.7132842907533716 / -9.781300735305221 0 3.2487791146932365 / "
         "0.13438026244158713 0 241.5583419468736 / 0 -0.01123405163802006 0.6532205454802965 / "
         "0 0 0"},
        // The heading arrow asked for more room round the path than half
        // the tallest drawing: the main view was drawn turned round, and
        // its turn on the spot, left out there, had no number.
        {"more room round the path than the drawing is tall",
         "0.7849769529455299 0 1.1865761343581742 / 0 0 0 / 0 1.217236555085478 8.306389671606317 "
         "/ 7.879599017018775 1.686768581377488 0.0068851722440179345 / 0 0 0"},
        // In an inset, a glyph's words took every place by the only line
        // it enlarges: the words give way to its number.
        {"an inset's number in its glyph's words' places",
         "40.774709231300236 -3.6957619008020495 2.4198178204401373 / 0 71.96353211925792 "
         "0.1754526066006149 / 0.11317465412599412 -153.03353300665543 0.04897530898938105 / "
         "12.256301953609915 -1.8575894899724865 11.19779842251987 / 0 0 0"},
        // A later turn's glyph rings the locator at its spot, by the start
        // ring, and clears the ring only grown past it; the glyph of the
        // turn at the start, ringing it, left room for it only smaller, and
        // it was drawn over the ring.
        {"a glyph round a locator by the start ring, ringed by another",
         "0 -33.578791598988715 0.2471121243079452 / -4.308516595103688 -160.61414616689876 "
         "0.11824645335269739 / 0 205.85396856144928 0.10132775187933135 / 25.909393978093433 "
         "33035.180475473375 0.00043977611511098564 / 0 0 0"},
        // The start and the end stand one above the other, named by one
        // label with no room beside them: its leader down to the row below
        // the drawing left the end dot above and ran through the start ring
        // and the locator round it.
        {"start and end named from below, the end above the start",
         "0.3564777964684221 -5601.499427750094 0.003637280569161963 / 0.018180807002983412 "
         "-111.64408512207764 0.11485386609696663 / 0.30595625711294455 1187.809401427883 "
         "0.01609241453044383 / -36.85763113514719 3.682800454371088 3.443397098213858 / 0 0 0"},
        // The start ring, grown round the end dot, holds all of line 4, a
        // small circle: every place near it lay in the ring's box, which
        // no leader from the line may leave, and it had no number.
        {"a line inside the start ring grown round the end",
         "-2.4291507070426563 -1167.9632075147983 0.016206789295880004 / 0 0.026393521983460237 "
         "-1.1112465013258161 / 0 199.90108918419588 -0.10449650334035247 / 2.167226495600972 "
         "24149.383071607434 0.000616917123798235 / 0 0 0"},
        // One inset stands above the path, the other inside the drawing:
        // the band between the first and the path was left open, some 62
        // pixels, as the second reaches below the path's top.
        {"an inset above the path and one inside the drawing",
         "0.09196078842313808 -619.6782602238699 0.013619133580885089 / 8.805610169788109 "
         "56.0671636937354 0.235697391425047 / 0.03510265009874956 0.0014392604477911004 "
         "13115.935503667244 / 0 -9.353558553440534 -1.5497853944361142 / 0 0 0"},
        // In an inset, a glyph's head stands where the final heading
        // points: back along the short run before its turn, or along the
        // one after it, leaving it 17 or 15 pixels clear.
        {"an inset's glyph's head back along the run before its turn",
         "73.2880671288221 0 1364.399729874912 / 3.0547764023218242 0 0.011946388441311443 / 0 "
         "-6.4588708742672605 -2.4533797623820317 / 55.98275328096958 826.5369686813405 "
         "-0.002777807861962164 / 0 0 0"},
        {"an inset's glyph's head along the run after its turn",
         "1.4943659886784455 -0 -26114.228624058553 / 0 7.505747917868397 0.2499362052973603 / "
         "0.700146089577232 0 0.037683703460804054 / 29.74491384956865 -0 -0.0031958324551872503 "
         "/ 0 0 0"},
        // The end stands by the start, each with a turn on the spot, and an
        // inset inside the drawing below them: the end's glyph, grown round
        // the start's, took in the locator at the start, leaving it no room
        // to grow round, and its tie crossed both glyphs.
        {"a glyph by the start ringing its locator, an inset below",
         "0 109.17853676814715 -0.12163610347681726 / 0.04876126313304461 -42.80955778784575 "
         "0.4884072392839975 / 0.5265073289665612 2.2388997268317072 2.8810996881085624 / 0 "
         "116.80649623739082 0.17045858055784852 / 0 0 0"},
        {"two glyphs by the start, the end's ringing both",
         "80.24314962290768 17104.60019007392 0.0012193747657526705 / 0 3.4560460666989066 "
         "4.071835058071868 / 40.36479297352538 186.57792473395853 0.0689511889063859 / 0 "
         "15.789458299185787 0.8968971298113328 / 0 0 0"},
        // Two insets share a locator by a long first line, the second placed
        // level with the start: every way to it ran through the start ring.
        {"a shared locator's tie level with the start",
         "10.765458836204315 0 9.96844011999691 / 55.31212961319092 0 0.03681413434688462 / "
         "0.8872487995529442 0 0.35948572432853626 / -0.0165383297671498 1.1901710069099417e-05 "
         "31812.981630454666 / 0 0 0"},
        // Three short lines shared an inset, the shortest a quarter as wide
        // as all three and drawn some 30 pixels long: the end dot, where the
        // last comes back by its end, hid too much of it to see.
        {"the end dot on the shortest line of a wide inset",
         "-5.340092609103129 0 22307.911606680864 / 0.05663611155896319 -8.022016450912242 "
         "-0.1331331309625899 / 0.015939075958624833 -0.005449861037054113 1.7190620931318232 / "
         "-49.83488153094318 -3.1446084349242374 0.0004924253859472182 / 0 0 0"},
        // The same where the end dot, after a many-turn circle, lies by a
        // short run it shared an inset with.
        {"the end dot by a wide inset's shortest line",
         "0 -0.0023776525784444742 8.576764453446055 / 0.8092227954506793 -0 -255.47720551219595 / "
         "56.59296892485008 0 0.0005704746842227703 / 0.26633208509730394 4.377084610062678 "
         "4.213666047229742 / 0 0 0"},
        // A tiny circle turned three times over between two turns on the
        // spot, in a frame a little smaller than full as no full one had a
        // place: the glyphs took all of it, the circle shrank to 10 pixels
        // across, and the end dot on it left it seen nowhere.
        {"a tiny circle in the smaller frame, its glyphs round it",
         "5.048257814433429 2.049544034653345 7.456726690764251 / 0 -16.45087511857202 "
         "1.155786707384738 / -5.4620971806348155 27872.335789466037 0.0007326675119343589 / 0 "
         "-56.06233985185154 -0.23558261808152867 / 0 0 0"},
        // The glyph's words had one place on the drawing, where the arrow
        // would stand beside the locator round the end.
        {"the arrow and a glyph's words by the end's locator",
         "-18.742945538352064 0 0.32073045198194766 / 0 0 0 / 0 -11.122383258327687 "
         "0.8997707267595626 / 0.13447536206048794 0.011905030798315768 0.26264273702369745 / 0 0 "
         "0"},
        // The glyph at the start, in a locator two insets share, has no
        // room for its words, and every way down to the row below crosses
        // an inset's frame or tie: the insets give the words already.
        {"a glyph's words that both insets give, no way down clear",
         "0 10.352205666194164 1.7276222707966835 / 0.1694141075452109 0 0.05317355718056706 / "
         "41.71793565722994 3.527225145031941 0.0027533442598092098 / 37.3236348937465 "
         "-0.0009623242928942823 1.642822337900735 / 0 0 0"},
        // The one way down from the locator to the row below runs between
        // the two insets and past the end: the search kept the way
        // straight down clear instead, and the end's label stood on that
        // one.
        {"a way down between two insets, past the end",
         "3.3618003584214553 0.0011361566317486394 3.910515313828488 / 0.20912538314095155 0 "
         "0.024881064856579378 / 0 103.9651244156742 0.10125623169016783 / 20.05948607987989 0 "
         "30.212239720432 / 0 0 0"},
        // Two turns at the start send their words to the row below: the
        // first stood under the start, across the second's way down.
        {"two glyphs' words in the row from one spot",
         "0 -24.282540908897516 -0.3232610189702272 / 0 -4.88370614417301 1.315251599745418 / "
         "2.171404533280503 -0.24965556057361782 52.50321244978269 / 0.0251237019381806 "
         "-23.177935406585426 0.3347254599872946 / 0 0 0"},
        // The inset beside the drawing moved in to leave 48 pixels, after
        // the words were placed, and its tie swung through the end's label.
        {"an inset beside moved in, its tie swung through words",
         "0 10.602868053124842 0.6162344865371063 / 22.868609715551802 -326803.4807720031 "
         "6.333610554139845e-05 / -4.490151023709733 -18.609812558098557 0.477837054829962 / 0 "
         "25.905912334513257 -0.519882283738096 / 0 0 0"},
        // A short run in an inset whose number had near places only on a
        // leader, one of them laid along the run from its end.
        {"a number's leader along its own short line",
         "3.968831185501697 0 39323.6861276753 / 0.014488203832061614 0 0.08656300593749033 / 0 "
         "0.0009682712023536954 5.5706922235782645 / 3.132292885349736 1315.2622481213755 "
         "-0.0032224979490885096 / 0 0 0"},
        // Words of two glyphs below them in an inset, one on a leader down
        // the short run that leaves their spot.
        {"a glyph's words' leader along the line an inset enlarges",
         "-0.14585556520339715 0 1624.0357554570764 / 0 -6.452730411991538 -2.6796456388139855 / "
         "0 0.0008988059123679426 1.863187830804401 / 5.223850631861929 0 0.00013668320870116002 / "
         "0 0 0"},
        // A short run from the start in an inset, a turn at the start: in
        // the rooms small enough for the glyph to clear it, the run showed
        // a little less than 24 clear pixels beside the start ring, so the
        // glyph took its least size, its head across the run.
        {"a turn's glyph at the start and the short run from it",
         "0 -0.5250688997000511 8.454526840711804 / 0.6058308970069456 0 0.09718749641879251 / "
         "82.0411061288889 446.18678134246477 0.002898906053490716 / 0.30037150550484754 "
         "5.454262127110231e-06 2012.476191266271 / 0 0 0"},
        // Two insets share the end's locator; the second's nearest place
        // stood between it and the first, across every way of the first's
        // tie.
        {"two insets on one locator, the second across the first's ties",
         "0.04479462753039188 -3.3251475760595746e-05 -3160.666544920699 / 0.20575926233491607 "
         "-0.004173732418635715 -1816.7512951901315 / -61.29670520585044 -44.45060218831316 "
         "0.04699466622831021 / 3.3692158283423015 -76.83156882927268 -0.0034857232798706883 / 0 "
         "0 0"},
        // The first tie left the second one way clear of it, which ran
        // over the first's locator.
        {"a first tie leaving the second's only way across a locator",
         "-0.03630889379488329 -0.00326707602784495 6.460960389073537 / 9.372954178944953 "
         "-0.7335470524580036 -0.5063594291176294 / 58.99957548203196 -19.865257869899253 "
         "-0.2761488780220194 / 3.658929178946566 -0.5086401152467622 -0.012619187114772501 / 0 "
         "0 0"},
        // Neither inset had a place inside the drawing; beside it, the one
        // for the lower place stood above the other, and the ties crossed.
        {"two insets beside, stacked as their places are",
         "74.7383515336093 0.6185806537934897 11.74281288745822 / 11.294355221813108 "
         "-26362.36198914812 0.0007295005837405641 / 6.300222127815168 0.0934744641731875 "
         "86.32042741649624 / 2.0154411803619965 -19.730208050138163 0.7594006630434855 / 0 0 0"},
        // The inset stands beside the drawing, far off, and every way its
        // tie can take from the locator crosses the end's glyph 60 pixels
        // away, too far for the locator to grow round as one close by.
        {"a tie to a far inset across the end's glyph",
         "-3.179503519966667 0 299.02656990939204 / 3.7239422131913877 -0.027278215267487235 "
         "2.270367833318905 / 0.4984781616207663 6.192597312386093e-05 191.57386070389867 / 0 "
         "2.9305001687628223 2.70412255293764 / 0 0 0"},
        // A turn's spot stands just off the start's locator, too close for
        // its glyph to pass between: the glyph rings the locator, and the
        // frame below stood too near for the locator to grow round it.
        {"a glyph ringing the start's locator from a spot beside it",
         "0.010942311478879583 -1.0130077136989243e-05 -1789.1822823203347 / 0 3.050800057111917 "
         "3.8781642042270494 / 0.7010449659331858 -0.00691369817394205 -315.5294846696822 / "
         "-1.7168952905676322 -0.0024145509250902758 43.83299260979276 / 0 0 0"},
        // The start's turn on the spot rings its locator, and the end's
        // glyph stands near enough that the square grown well clear of
        // both would meet the frame below: it grows round the first alone.
        {"a glyph ringing the start's locator by the end's glyph",
         "0 -9.425005264964993 2.267726733372902 / 0.6224083804818921 5045.560932416032 "
         "0.003061197366913446 / 11.212532616059166 -968.3698007561364 -0.013612450713317405 / 0 "
         "60.6979868002943 -0.10518195995027124 / 0 0 0"},
        // A short line from the start ring to the side of the small
        // locator round it, which two insets share: every point of it
        // outside the ring lies in the corners of the ring's box, where
        // the leaders from it started.
        {"a short line from the start ring in a shared locator",
         "2.518302700697574 -3.0736914783097293 -0.004667364743624056 / 23.463240558551487 "
         "22.835093124290335 -8.036260589410964e-05 / -23.44063023133089 82.30514141095607 "
         "0.0029816783161599443 / 0.04862158659727847 0.0004533045097817088 -110.5283314310585 / "
         "0 0 0"},
        // The short run an inset enlarges lies along the top of its view,
        // nearer the frame than numbers were tied to a line from.
        {"a short run along an inset's frame",
         "0.017813635831800366 0 1908386.438214278 / 17.63421768067289 -0 "
         "-0.0008864275265575412 / 50.66041502361058 -3282.68417763327 0.002861974735792287 / 0 "
         "0.0026348455469286025 3.6049230208017384 / 0 0 0"},
        // In an inset, a tiny arc from the start, the circle from its end
        // curling back along it for less than moves it aside: the ring hid
        // its start and the circle, drawn after it, most of the rest.
        {"a tiny arc from the start, a circle from its end along it",
         "-20.060146106786885 -53.955149690250124 0.0018999338525141562 / 23.361366306951762 "
         "383.2211481109676 -0.015939410338250495 / 0.9835109298374528 0.012206362338293645 "
         "-0.16506354145310667 / 0.47241524355234 -1.1433903819248128e-05 -158.14016914181587 / 0 "
         "0 0"},
        // The same for a short run, a turn on the spot between it and a
        // circle driven round more than once.
        {"a short run, a many-turn circle from its end along it",
         "4.836559515462556 0 12093.062097579654 / 0.01892213853244683 0 0.06561575851288105 / 0 "
         "-0.04581026541507872 -7.4695412616326236 / 70.32834296197096 51059.09716302498 "
         "0.00020401786320759408 / 0 0 0"},
        // A short arc from the start that two later arcs cross at shallow
        // angles, one of them where it ends.
        {"a tiny arc from the start, crossed shallow twice",
         "23.76486746524633 -18.494369256584093 -0.042014530188890536 / -0.6035052500161731 "
         "0.07113169779019839 83.35058862130538 / 0.8787221073223941 -0.1466899865909183 "
         "-4.55769324593471 / -38.51826514690362 0.24096518663125002 9.102544536724986 / 0 0 0"},
        // The end's locator takes the places ahead of a slanting heading:
        // beside it, the arrow's tail stands off the locator's corner
        // only where it stands level with that corner along the heading.
        {"a slanting arrow beside the end's locator",
         "0.08344071765276455 4.8677010810732756e-05 -2091.0500013285578 / 0 1.0579018080692928 "
         "5.1919421135291675 / -3.3199966386057964 39.121598874353516 0.0005982946468467231 / "
         "0.09648366170163974 -0 -174.89703548900437 / 0 0 0"},
        {"a slanting arrow beside the end's locator, its tie above",
         "0 -13.990644959116528 1.4757487558488258 / 0.010825166623509339 -0.07730415630677594 "
         "-115.89118429863969 / 0 -22.10325337421974 0.9242104864971468 / 0.01491512717001324 "
         "0.005447720382946046 -1238.7476484250362 / 0 0 0"},
        // The scale bar placed under an inset beside the drawing: the band
        // between them and the path closes only if it moves with the inset.
        {"an inset and the bar beside, a band between",
         "1.2359172526911122 -29.36757443641289 -0.2560009908448608 / 0.033690132432497626 "
         "15.169846211472395 -0.716346010056462 / -18.856883391224365 -0.007413520897833443 "
         "11.617387878078134 / 0 -3.2126308285726473 0.4338203147387119 / 0 0 0"},
        // Every way down to the row below from the start's and the
        // glyphs' marks crosses the inset under them: the start's label,
        // which the key names, is left out, and the glyph's words stand by
        // their glyph.
        {"an inset under the start, no way down clear",
         "0 -93.56383756933737 0.16445700984316966 / 56.3300881045653 0.5479575500301688 "
         "12.314954211259986 / 0 -27.60545501110283 0.5543287148644592 / 5.114287853203693 "
         "-3.3776322846210562 2.4362300322610824 / 0 0 0"},
        // Lines the main view draws only inside a locator, where a number
        // stands among the marks it frames, or across them; the inset
        // draws them next to the lines it enlarges.
        {"a crowded line inside the start's locator",
         "-0.039067494235385886 -0.1684874089708108 30.715474026781447 / -0.3817217482769247 "
         "0.35522657121705137 0.004007297044247475 / -0.023260808701496234 0.00277189963235185 "
         "274.48149960376617 / 0.6740185604669758 0.004022133144308216 -966.8420454285626 / 0 0 0"},
        {"an arc inside the start ring, a turn beside it",
         "0 0.24143741510524955 -0.26744972631566155 / 0.1248686702134392 -0.007395910877370896 "
         "1704.9936398048753 / 0.06441008386526634 -0.15076176379925937 138.26527357219203 / "
         "81.89182442544266 -74.40469950926787 0.11124617176239289 / 0 0 0"},
        // An inset wholly below the path, laid out as low as the drawing
        // is tall, with a wide band above it.
        {"an inset below the path, a band above it",
         "-0.31170754244645443 -0.001631423462160082 115.31597251488284 / 62.5075900380485 "
         "344.7531373023575 -0.002101257514183297 / 95.05564730804481 -0.34842045507486064 "
         "-0.031297721962784054 / 0.34285691736670465 -11.800664520177525 -0.8499603995680796 / 0 "
         "0 0"},
        // The start's turn stands just off the end's locator, the end's
        // turn inside it, ringed by a tiny arc: the end's glyph has room
        // only inside a start's glyph wider than it grows as a rule.
        {"a glyph ringing the end's locator and the glyph inside it",
         "0 -1.05437480997398 -8.701283178731087 / 1.1775691066963307 -835.1913003748429 "
         "0.02287615872335873 / 0.05011673024446865 -546.8607270858768 0.039611132039069616 / 0 "
         "-18.340571225227322 0.9093082877111929 / 0 0 0"},
        // The start and end share a locator, their turns' glyphs ringed
        // round it one round the other, and the inset beside the drawing
        // stood too near for the locator to grow round the outer one.
        {"two glyphs ringing a locator beside an inset beside the drawing",
         "0 -75.76328127454994 0.17841746284633617 / 0.016061292404203186 -0.009701629822234051 "
         "655.5738502879029 / 0.018389835998898187 -2.4441318898900994 5.214586559344455 / 0 "
         "44.20814806686548 0.16316041027276532 / 0 0 0"},
        // A locator beside the end and its tie just below it take the
        // places ahead of a slanting heading: a short arrow by the end has
        // its box over a corner of the dot's box, clear of the dot itself.
        {"a slanting arrow by the end dot, a tie below",
         "3.0382173065256373 -0.4515308058081884 -1.9152492916514507 / 0.06876007686245378 "
         "165.17214642069442 -0.031450899737888116 / -80.01327069483828 7373.505824741001 "
         "0.00018908024849212808 / 1.4074357898278556 -2.992499948869453 -0.13269254025092506 / "
         "0 0 0"},
        // A locator just ahead of the end, its ties running back past the
        // end to either side: the arrow stands beside the end, stepped
        // back, its box just off the dot and the tie above.
        {"the arrow beside the end, a locator ahead and its ties",
         "13.098002202123565 -1.7566367300856744 -4.772557279803904 / -0.04442605427034023 "
         "8.868370190095927 1.5746678042631068 / 0.08642347183249255 3.307815134756366 "
         "-0.012294482937391703 / -0.04336047744498702 -0.0332805560480534 13.322754990514156 / "
         "0 0 0"},
        // The path comes back past the end dot, which stands in the middle
        // of the short run back and leaves each side of it under 20 pixels
        // in an inset shared with the circle.
        {"a short run back, a circle round to the middle of it",
         "1 0 30000 / -1 0 0.0012 / 0.1 60 0.11 / 0 -3 0.4 / 0 0 0"},
    };
    for (const auto& [name, text] : table) {
        SCOPED_TRACE(name);
        expect_faultless(typed(text));
    }
    const std::vector<std::pair<double, std::int32_t>> printed = {
        {1, 1}, {0.5, 2147483647}, {-1e6, 24999}, {10, 100000}};
    for (const auto& [speed, population] : printed) {
        SCOPED_TRACE("motion_plan's plan for speed " + number_text(speed) + ", population " +
                     std::to_string(population));
        expect_faultless(printed_plan(speed, population));
    }
}

} // namespace
