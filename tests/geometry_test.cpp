#include "geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

struct drive_case {
    const char* what;
    pose from;
    plan_segment motion;
    pose expected;
};

// End poses worked out by hand from circle geometry, headings between -pi
// and pi.
const drive_case drive_cases[] = {
    {"quarter turn left", {0, 0, 0}, {1, 1, pi / 2}, {1, 1, pi / 2}},
    {"quarter turn right", {0, 0, 0}, {1, -1, pi / 2}, {1, -1, -pi / 2}},
    {"quarter turn left, reversing", {0, 0, 0}, {-1, 1, pi / 2}, {-1, -1, pi / 2}},
    {"half turn from facing north", {0, 0, pi / 2}, {1, 1, pi}, {-2, 0, -pi / 2}},
    {"full circle back to the start", {0, 0, 0}, {2, 1, 2 * pi}, {0, 0, 0}},
    {"ten and a quarter circles", {0, 0, 0}, {3, 1.5, 20.5 * pi / 1.5}, {2, 2, pi / 2}},
    {"straight run", {0, 0, 0}, {3, 0, 2}, {6, 0, 0}},
    {"straight run facing north", {1, 2, pi / 2}, {3, 0, 2}, {1, 8, pi / 2}},
    {"straight run backwards in time", {0, 0, pi}, {2, 0, -1.5}, {3, 0, pi}},
    {"turn on the spot", {5, 5, 1}, {0, 0.1, 20}, {5, 5, 3}},
    {"end line", {1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
    // A turn too slight to bend: an infinite radius must not meet a zero angle.
    {"turn rounding to nothing", {0, 0, 0}, {1, 5e-324, 0.1}, {0.1, 0, 0}},
    {"huge turn rate, tiny circle", {0, 0, 0}, {1, 1e18, 2 * pi * 1e-18}, {0, 0, 0}},
};

TEST(drive, ends_where_the_geometry_says)
{
    for (const drive_case& c : drive_cases) {
        const pose to = drive(c.from, c.motion);
        EXPECT_NEAR(to.x, c.expected.x, 1e-12) << c.what;
        EXPECT_NEAR(to.y, c.expected.y, 1e-12) << c.what;
        EXPECT_NEAR(to.heading, c.expected.heading, 1e-12) << c.what;
    }
}

TEST(trace, a_huge_turn_loses_no_later_turn)
{
    // After 1e20 rad, the next line's 1.5 rad arc of radius 1 must still
    // turn: added to an unreduced 1e20 it would vanish.
    const motion_plan_lines plan = {{{1, 1e20, 1}, {1, 1.5, 1}, {0, 0.5, 1}, {0, 0, 0}, {0, 0, 0}}};
    const std::optional<traced_plan> traced = trace(plan);
    ASSERT_TRUE(traced);
    const double after_first = traced->poses[1].heading;
    EXPECT_NEAR(std::cos(after_first), std::cos(1e20), 1e-12);
    EXPECT_NEAR(std::sin(after_first), std::sin(1e20), 1e-12);
    // The arc's chord, 2 sin(0.75) / 1.5 long, points half its turn past
    // the heading it starts on.
    const pose& from = traced->poses[1];
    const pose& to = traced->poses[2];
    const double chord = 2 * std::sin(0.75) / 1.5;
    EXPECT_NEAR(to.x - from.x, chord * std::cos(after_first + 0.75), 1e-12);
    EXPECT_NEAR(to.y - from.y, chord * std::sin(after_first + 0.75), 1e-12);
    EXPECT_NEAR(std::remainder(to.heading - after_first - 1.5, 2 * pi), 0, 1e-12);
    EXPECT_NEAR(std::remainder(traced->poses[5].heading - after_first - 2, 2 * pi), 0, 1e-12);
    // What is drawn of the line ends where drive says it does.
    const pose driven = drive(from, plan[1]);
    ASSERT_EQ(traced->pieces[1].size(), 2U);
    EXPECT_EQ(traced->pieces[1].back().x, driven.x);
    EXPECT_EQ(traced->pieces[1].back().y, driven.y);
    EXPECT_EQ(traced->pieces[1].front().x, from.x);
    EXPECT_EQ(traced->pieces[1].front().y, from.y);
}

TEST(widen_for, holds_the_whole_arc_not_just_its_ends)
{
    // A half circle left from the origin bulges east to x = 1 on its way
    // to (0, 2); a full circle reaches all round its centre.
    extent half = extent_of({0, 0, 0});
    widen_for(half, {0, 0, 0}, {1, 1, pi});
    EXPECT_NEAR(half.min_x, 0, 1e-12);
    EXPECT_NEAR(half.max_x, 1, 1e-12);
    EXPECT_NEAR(half.min_y, 0, 1e-12);
    EXPECT_NEAR(half.max_y, 2, 1e-12);

    extent whole = extent_of({0, 0, 0});
    widen_for(whole, {0, 0, 0}, {-2, 1, 2.5 * pi});
    EXPECT_NEAR(whole.min_x, -2, 1e-12);
    EXPECT_NEAR(whole.max_x, 2, 1e-12);
    EXPECT_NEAR(whole.min_y, -4, 1e-12);
    EXPECT_NEAR(whole.max_y, 0, 1e-12);
}

TEST(arc_pieces, never_more_than_a_half_turn_and_whole_turns_in_full)
{
    // Each piece's ends, worked out on a unit circle about (0, 1).
    const std::vector<std::vector<place>> expected = {
        {{0, 0}, {1, 1}},                          // quarter turn
        {{0, 0}, {0, 2}, {-1, 1}},                 // three quarters
        {{0, 0}, {0, 2}, {0, 0}, {0, 0}},          // a whole turn
        {{0, 0}, {0, 2}, {0, 0}, {0, 2}, {-1, 1}}, // a turn and three quarters
        {{0, 0}, {0, -2}, {0, 0}, {1, -1}},        // a whole turn and a quarter, right
    };
    const plan_segment motions[] = {
        {1, 1, pi / 2}, {1, 1, 1.5 * pi}, {1, 1, 2 * pi}, {1, 1, 3.5 * pi}, {1, -1, 2.5 * pi}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<place> pieces = arc_pieces({0, 0, 0}, motions[i]);
        ASSERT_EQ(pieces.size(), expected[i].size()) << "motion " << i;
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            EXPECT_NEAR(pieces[j].x, expected[i][j].x, 1e-12) << "motion " << i << ", place " << j;
            EXPECT_NEAR(pieces[j].y, expected[i][j].y, 1e-12) << "motion " << i << ", place " << j;
        }
    }
}

TEST(widen_for, stays_finite_where_the_path_does)
{
    // A radius of 1e308 over an angle of 1e-300: the centre is out of
    // range, the path all but a straight run of 1e308.
    extent box = extent_of({0, 0, 0});
    widen_for(box, {0, 0, 0}, {1e308, 1e-300, 1});
    EXPECT_TRUE(is_finite(box));
    extent huge = extent_of({0, 0, 0});
    widen_for(huge, {0, 0, 0}, {1e308, 0, 1e10});
    EXPECT_FALSE(is_finite(huge));
}

} // namespace
