#include "layout.hpp"
#include "picture_medium.hpp"
#include "screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// A hand-written plan line of a random kind, its numbers spread over
// many orders of magnitude and both signs.
plan_segment random_line(std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_real_distribution<double> power(-3, 3);
    std::bernoulli_distribution negative(0.2);
    const auto number = [&] {
        const double size = std::pow(10.0, power(random));
        return negative(random) ? -size : size;
    };
    switch (kind(random)) {
    case 0:
        return {0, 0, 0};
    case 1:
        return {0, number(), number()}; // a turn on the spot
    case 2:
        return {number(), 0, number()}; // a straight run
    default:
        return {number(), number(), number()}; // an arc
    }
}

motion_plan_lines random_plan(std::mt19937& random)
{
    return {random_line(random), random_line(random), random_line(random), random_line(random),
            plan_segment{0, 0, 0}};
}

// How far apart the points of a line's strokes in a view lie, along x or y.
double span(const panel& v, std::size_t line)
{
    std::vector<point> ends;
    for (const line_stroke& s : v.strokes)
        if (s.line == line && s.role == stroke_role::line) {
            ends.push_back(s.path.from);
            for (const stroke_piece& p : s.path.pieces)
                ends.push_back(p.to);
        }
    double widest = 0;
    for (const point& p : ends)
        for (const point& q : ends)
            widest = std::max(widest, std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y)));
    return widest;
}

bool inside(const box& b, const scene& s)
{
    return b.left >= 0 && b.top >= 0 && b.right <= s.width && b.bottom <= s.legend_top;
}

bool called_too_small(const scene& s, std::size_t line)
{
    std::string words;
    for (const std::string& part : s.legend[line].lines)
        words += part + " ";
    return words.ends_with("(too small to draw) ");
}

// What a plan's picture must show, judged from its scene: every line that
// moves drawn where it can be seen, or called too small; every turn on the
// spot a glyph; insets that enlarge and hide nothing; labels clear of
// everything; marks, the arrow, the bar and insets on the canvas.
void check(const motion_plan_lines& plan, const std::string& what)
{
    const std::optional<scene> laid = lay_out(plan, read_population(plan), picture_medium);
    ASSERT_TRUE(laid) << what;
    const scene& s = *laid;
    const panel& main = s.panels.front();
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (moves(plan[i])) {
            const bool seen = std::any_of(s.panels.begin(), s.panels.end(), [i](const panel& v) {
                return span(v, i) >= 8;
            });
            EXPECT_TRUE(called_too_small(s, i) || seen)
                << what << ": line " << i + 1 << " is not seen";
        }
        else if (sweep(plan[i]) != 0) {
            const bool glyph =
                std::any_of(main.glyphs.begin(), main.glyphs.end(), [i](const turn_glyph& g) {
                    return g.line == i;
                });
            EXPECT_TRUE(glyph) << what << ": line " << i + 1 << " has no glyph";
        }
    }
    std::vector<box> others = {s.arrow.bounds,
                               around(main.end->at, main.end->radius, main.end->radius)};
    if (!main.start->grown)
        others.push_back(around(main.start->at, 8, 8));
    if (s.bar)
        others.push_back(s.bar->bounds);
    for (std::size_t k = 1; k < s.panels.size(); ++k) {
        const panel& detail = s.panels[k];
        others.push_back(detail.inset->frame);
        EXPECT_GE(detail.scale, 2 * main.scale) << what << ": inset does not magnify";
        for (const line_stroke& stroke : main.strokes)
            for (const stroke_piece& p : stroke.path.pieces)
                EXPECT_FALSE(overlap(detail.inset->frame, around(p.to, 0.5, 0.5)))
                    << what << ": inset covers a line";
    }
    for (std::size_t a = 0; a < others.size(); ++a) {
        EXPECT_TRUE(inside(others[a], s)) << what << ": box " << a << " leaves the canvas";
        for (std::size_t b = a + 1; b < others.size(); ++b)
            EXPECT_FALSE(overlap(others[a], others[b])) << what << ": boxes " << a << ", " << b;
    }
    // Labels may stand inside a glyph's box, round its arc: the scene's
    // property test measures them against the arc as drawn.
    ASSERT_FALSE(s.panels.front().labels.empty()) << what;
    for (std::size_t a = 0; a < s.panels.front().labels.size(); ++a) {
        const box& label = s.panels.front().labels[a].bounds;
        EXPECT_TRUE(inside(label, s)) << what << ": " << s.panels.front().labels[a].words;
        for (const box& other : others)
            EXPECT_FALSE(overlap(label, other)) << what << ": " << s.panels.front().labels[a].words;
        for (std::size_t b = a + 1; b < s.panels.front().labels.size(); ++b)
            EXPECT_FALSE(overlap(label, s.panels.front().labels[b].bounds))
                << what << ": labels overlap";
    }
}

std::string written(const motion_plan_lines& plan)
{
    std::string text;
    for (const plan_segment& line : plan)
        text += std::to_string(line.speed) + " " + std::to_string(line.turn_rate) + " " +
                std::to_string(line.duration) + " / ";
    return text;
}

TEST(lay_out, hand_plans_show_every_line_and_keep_words_clear)
{
    std::mt19937 random(13);
    for (int n = 0; n < 300; ++n) {
        const motion_plan_lines plan = random_plan(random);
        check(plan, "plan " + std::to_string(n) + ": " + written(plan));
    }
}

TEST(lay_out, plans_whose_lines_once_went_unseen)
{
    const std::vector<motion_plan_lines> plans = {
        // Out and back, with turns on the spot between.
        {{{1, 0, 10}, {0, 1, 3.141592653589793}, {1, 0, 10}, {0, 1, 3.141592653589793}, {0, 0, 0}}},
        // A spin at the start.
        {{{0, 1, 100}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        // Small lines at both ends of a long run.
        {{{1, 1, 0.01}, {1, 0, 100000}, {1, -1, 0.01}, {0, 1, 1}, {0, 0, 0}}},
        // Back and forth, inside the inset.
        {{{1, 0, 1000}, {-1, 0.5, 0.002}, {1, 0, 0.003}, {0, 0, 0}, {0, 0, 0}}},
        // motion_plan's for speed 10 and population 100001: a short run
        // inside the circle.
        {{{7.5, 0.158175, 31.610688},
          {7.5, -0.158175, 6.322138},
          {7.5, 0, 0.001},
          {0, 0.1, 20},
          {0, 0, 0}}},
    };
    for (std::size_t i = 0; i < plans.size(); ++i)
        check(plans[i], "plan " + std::to_string(i));
}

// The offset of line's stroke in a view, or nothing where it has none.
std::optional<double> offset_of(const panel& v, std::size_t line)
{
    for (const line_stroke& s : v.strokes)
        if (s.line == line && s.role != stroke_role::connector)
            return s.offset;
    return std::nullopt;
}

TEST(lay_out, a_line_driven_again_is_moved_aside)
{
    // Line 3 drives back over line 1; line 2 turns on the spot between.
    const motion_plan_lines plan = {
        {{10, 0, 1}, {0, 1, 3.14159}, {10, 0, 0.9999}, {0, 0, 0}, {0, 0, 0}}};
    const std::optional<scene> s = lay_out(plan, read_population(plan), picture_medium);
    ASSERT_TRUE(s);
    EXPECT_EQ(offset_of(s->panels.front(), 0), 0);
    EXPECT_GE(std::fabs(offset_of(s->panels.front(), 2).value_or(0)), 4);

    // motion_plan's for speed -10 and population 100001: line 3 backs
    // 0.0075 along the end of line 2, which the inset shows.
    const motion_plan_lines backing = {{{-7.5, -0.158174, -31.610695},
                                        {-7.5, 0.158174, -6.322139},
                                        {-7.5, 0, 0.001},
                                        {0, 0.1, 20},
                                        {0, 0, 0}}};
    const std::optional<scene> b = lay_out(backing, read_population(backing), picture_medium);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->panels.size(), 2U);
    EXPECT_GE(std::fabs(offset_of(b->panels[1], 2).value_or(0)), 4);
}

TEST(lay_out, a_line_over_lines_drawn_too_small_to_see_stays_where_it_runs)
{
    // motion_plan's for speed 200000 and population 99999: the two arcs
    // are under a pixel across in the drawing, and an inset shows them, so
    // the long run hides nothing there and is drawn where it runs, through
    // the end dot.
    const motion_plan_lines plan = {{{150000, 3163.50689, 0.001264},
                                     {150000, -3163.50689, 0.001264},
                                     {150000, 0, 0.999},
                                     {0, 0.1, 20},
                                     {0, 0, 0}}};
    const std::optional<scene> s = lay_out(plan, read_population(plan), picture_medium);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->panels.size(), 2U);
    EXPECT_EQ(offset_of(s->panels.front(), 2), 0);
    for (const line_stroke& st : s->panels.front().strokes)
        EXPECT_NE(st.role, stroke_role::connector) << "line " << st.line + 1;
}

// The robot's legs join: each leg in the main view ends on the very point
// where the next that drives starts, where the last piece of a leg's
// stroke ends a hair from the one before, so near that both print as
// one point and SVG would draw nothing for it, though not the same.
TEST(lay_out, each_leg_ends_where_the_next_starts)
{
    const std::vector<motion_plan_lines> plans = {
        {{{0, 0, 0},
          {0.019602379903183604, -0.0, -2806.4896786470554},
          {0.23604069666474928, 444.93724805010595, 0.011143465937347535},
          {0.018379531260447734, 0.05603980176752967, 115.1027089968294},
          {0, 0, 0}}},
        {{{1.4083678415645722, 1961.8403281530245, 0.004443109169919704},
          {0, 0.003007728942813141, 0.6948478375084869},
          {-0.0136215552560926, 0.17807058641410706, 113.14534874262178},
          {-3.3478822983031487, 0.11061874858990191, 70.1252459390969},
          {0, 0, 0}}},
    };
    for (const motion_plan_lines& plan : plans) {
        const std::optional<scene> s = lay_out(plan, read_population(plan), picture_medium);
        ASSERT_TRUE(s) << written(plan);
        const panel& main = s->panels.front();
        std::optional<point> ended;
        for (const robot_leg& leg : main.robot) {
            if (leg.strokes.empty())
                continue;
            const stroke& first = main.strokes[leg.strokes.front()].path;
            const stroke& last = main.strokes[leg.strokes.back()].path;
            if (ended) {
                EXPECT_EQ(first.from.x, ended->x) << written(plan);
                EXPECT_EQ(first.from.y, ended->y) << written(plan);
            }
            ended = last.pieces.empty() ? last.from : last.pieces.back().to;
        }
    }
}

// A world 2 wide and 1 tall, into a frame 100 wide whose foot stands 6
// above its top, as where the room kept round a path is more than half
// the tallest drawing: the path fits at no size, not turned round, in
// the frame's middle.
TEST(fit, a_frame_with_no_room_one_way_fits_at_no_size)
{
    const projection v = fit({0, 0, 2, 1}, {10, 10, 110, 4});
    EXPECT_EQ(v.scale, 0);
    EXPECT_EQ(v.world_centre.x, 1);
    EXPECT_EQ(v.world_centre.y, 0.5);
    EXPECT_EQ(v.screen_centre.x, 60);
    EXPECT_EQ(v.screen_centre.y, 7);
}

} // namespace
