/*
 * Checks driving, extents, plan reading and population reading against values worked out by hand
 * or against the number a plan was built from. The geometry tests compare poses and extents within
 * 1e-12. The reading tests feed text to read_plan and pass its plan on to read_population. For the
 * round trips, read_back builds a plan, prints it and reads it again, so digits lost in printing
 * are part of what is tested.
 */
#include "path.hpp"
#include "plan.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// The expected heading is the start's plus turn rate times duration, never wrapped: ten and a
// quarter circles end at 20.5 pi, not at pi / 2. A duration may be negative, which runs the motion
// backwards.
struct drive_case {
    const char* what;
    pose from;
    plan_segment motion;
    pose expected;
};

// End poses worked out by hand from circle geometry.
const drive_case drive_cases[] = {
    {"quarter turn left", {0, 0, 0}, {1, 1, pi / 2}, {1, 1, pi / 2}},
    {"quarter turn right", {0, 0, 0}, {1, -1, pi / 2}, {1, -1, -pi / 2}},
    {"quarter turn left, reversing", {0, 0, 0}, {-1, 1, pi / 2}, {-1, -1, pi / 2}},
    {"half turn from facing north", {0, 0, pi / 2}, {1, 1, pi}, {-2, 0, 3 * pi / 2}},
    {"full circle back to the start", {0, 0, 0}, {2, 1, 2 * pi}, {0, 0, 2 * pi}},
    {"ten and a quarter circles", {0, 0, 0}, {3, 1.5, 20.5 * pi / 1.5}, {2, 2, 20.5 * pi}},
    {"straight run", {0, 0, 0}, {3, 0, 2}, {6, 0, 0}},
    {"straight run facing north", {1, 2, pi / 2}, {3, 0, 2}, {1, 8, pi / 2}},
    {"straight run backwards in time", {0, 0, pi}, {2, 0, -1.5}, {3, 0, pi}},
    {"turn on the spot", {5, 5, 1}, {0, 0.1, 20}, {5, 5, 3}},
    {"end line", {1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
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
    // Speed -2 at turn rate 1 puts the centre at (0, -2) with radius 2, so x spans -2 to 2 and y
    // spans -4 to 0. The sweep of 2.5 pi passes a full circle, so all four extremes are reached
    // wherever the arc ends.
    widen_for(whole, {0, 0, 0}, {-2, 1, 2.5 * pi});
    EXPECT_NEAR(whole.min_x, -2, 1e-12);
    EXPECT_NEAR(whole.max_x, 2, 1e-12);
    EXPECT_NEAR(whole.min_y, -4, 1e-12);
    EXPECT_NEAR(whole.max_y, 0, 1e-12);
}

TEST(read_plan, takes_the_plan_lines_or_the_whole_dialogue)
{
    const std::string lines = "7.500000 0.158175 31.610592\n"
                              "7.500000 -0.158175 6.322118\n"
                              "7.500000 0.000000 0.000000\n"
                              "0 0.100000 20.000000\n"
                              "0 0 0\n";
    // The same plan bare, inside the dialogue with a prompt running straight into the first
    // number, without its last newline, and with carriage returns, tabs, stray blanks and an empty
    // last line.
    const std::string inputs[] = {
        lines,
        "Please enter the maximum safe speed for the robot: "
        "Please enter the population of the alien planet: " +
            lines + "Hit any key and press ENTER to continue..",
        lines.substr(0, lines.size() - 1),
        "7.5 0.158175 31.610592\r\n7.5\t-0.158175  6.322118\r\n 7.5 0 0 \r\n0 0.1 20\r\n0 0 "
        "0\r\n\n",
    };
    for (const std::string& input : inputs) {
        const plan_reading reading = read_plan(input);
        ASSERT_EQ(reading.error, "") << input;
        // Exact comparison holds because 7.500000 and 7.5 denote the same double.
        EXPECT_EQ(reading.plan[0].speed, 7.5) << input;
        EXPECT_EQ(reading.plan[0].turn_rate, 0.158175) << input;
        EXPECT_EQ(reading.plan[0].duration, 31.610592) << input;
        EXPECT_EQ(reading.plan[1].turn_rate, -0.158175) << input;
        EXPECT_EQ(reading.plan[3].turn_rate, 0.1) << input;
        EXPECT_EQ(reading.plan[3].duration, 20) << input;
    }
}

// Reads back the population from the plan text as motion_plan prints it.
population_reading read_back(double speed_limit, std::int32_t population)
{
    const plan_reading reading = read_plan(format_plan(build_plan(speed_limit, population)));
    // An ASSERT_ returns without a value, which a function returning a reading cannot do, so a
    // failed read is reported here and the plan is still passed on.
    EXPECT_EQ(reading.error, "") << "speed_limit " << speed_limit << ", population " << population;
    return read_population(reading.plan);
}

std::vector<std::int32_t> sample_populations()
{
    std::vector<std::int32_t> populations;
    for (std::int32_t p = 0; p <= 30000; p += 7)
        populations.push_back(p);
    // The counter is 64 bits wide because the step after the last sample, 2147471990, goes past
    // INT32_MAX and would overflow 32 bits.
    for (std::int64_t p = 30000; p <= INT32_MAX; p += 2718281)
        populations.push_back(static_cast<std::int32_t>(p));
    for (const std::int32_t p : {24999, 25000, 8000, 7999, 16000, 23999, 2147475000, 2147483647})
        populations.push_back(p);
    return populations;
}

TEST(read_population, pins_the_population_down_at_ordinary_speeds)
{
    for (const double speed_limit : {10.0, 1.0, 0.5, 100.0, -10.0, 1000.0})
        for (const std::int32_t p : sample_populations()) {
            const population_reading reading = read_back(speed_limit, p);
            // Stops at the first miss, as each speed tries about 5,000 populations. One fit whose
            // lowest is p means that p alone matches the printed plan.
            ASSERT_EQ(reading.fits, 1) << "speed_limit " << speed_limit << ", population " << p;
            ASSERT_EQ(reading.lowest, p) << "speed_limit " << speed_limit;
        }
}

TEST(read_population, never_rules_out_the_true_population)
{
    // Speeds whose plans keep few digits: a tiny speed prints as zero and
    // a huge one shrinks the durations to a digit or two.
    for (const double speed_limit : {1e-300, 1e-6, 0.01, 1e5, 1e7, 1e12})
        for (const std::int32_t p : sample_populations()) {
            const population_reading reading = read_back(speed_limit, p);
            // Several populations may print alike here, so the test asks only that some fit and
            // that p lies between the lowest and the highest.
            ASSERT_GE(reading.fits, 1) << "speed_limit " << speed_limit << ", population " << p;
            ASSERT_LE(reading.lowest, p) << "speed_limit " << speed_limit;
            ASSERT_GE(reading.highest, p) << "speed_limit " << speed_limit;
        }
}

TEST(read_population, finds_none_in_a_plan_of_another_shape)
{
    // Each plan after the first changes one number of the plan read above, such as a last turn
    // rate of 0.2 for 0.1, or a second arc turning the same way as the first.
    const char* plans[] = {
        "1 1 1.570796\n2 0 3\n0 1 1\n0 0.1 20\n0 0 0\n",
        "7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 0\n0 0.2 20\n0 0 0\n",
        "7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 0.0005\n0 0.1 20\n0 0 0\n",
        "7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 8.000000\n0 0.1 20\n0 0 0\n",
        "7.5 0.158175 31.610592\n7.5 0.158175 6.322118\n7.5 0 0\n0 0.1 20\n0 0 0\n",
        "7.5 0.158175 32\n7.5 -0.158175 6.322118\n7.5 0 0\n0 0.1 20\n0 0 0\n",
    };
    for (const char* plan : plans) {
        const plan_reading reading = read_plan(plan);
        // The text must read without error, so that zero fits comes from the plan's numbers and
        // not from a failed read.
        ASSERT_EQ(reading.error, "") << plan;
        EXPECT_EQ(read_population(reading.plan).fits, 0) << plan;
    }
}

} // namespace
