/*
 * Checks how schedule divides a playing time among a plan's five lines, giving each a begin and a
 * length in seconds. A table of plans with lengths worked out by hand runs through one loop, which
 * adds up the lengths to get the expected begins. A separate test takes durations so large that
 * their plain sum is infinite.
 */
#include "play.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Fills a plan up to five lines: it lasts no time, so it gets a length of 0 and delays nothing
// after it.
constexpr plan_segment end_line = {0, 0, 0};

struct schedule_case {
    const char* what;
    motion_plan_lines plan;
    double seconds;
    // Seconds of playing time, kept as formulas. In the first case three lines take a second each
    // and share the other 9 by duration, giving about 5.91, 1.98 and 4.11, which add up to 12.
    per_line<double> lengths;
};

// Lines that move or turn get a second each, then the rest of the time in
// proportion to every line's duration as a magnitude; with too little time
// for that, half of it is shared equally among them and half in proportion.
const schedule_case schedule_cases[] = {
    {"motion_plan's plan for speed 10 and population 100000",
     {{{7.5, 0.158175, 31.610592},
       {7.5, -0.158175, 6.322118},
       {7.5, 0, 0},
       {0, 0.1, 20},
       end_line}},
     12,
     {1 + 9 * 31.610592 / 57.93271, 1 + 9 * 6.322118 / 57.93271, 0, 1 + 9 * 20 / 57.93271, 0}},
    {"too short for a second a line",
     {{{1, 0, 3}, {1, 1, 1}, {0, 2, 4}, end_line, end_line}},
     2.5,
     {2.5 / 6 + 1.25 * 3 / 8, 2.5 / 6 + 1.25 * 1 / 8, 2.5 / 6 + 1.25 * 4 / 8, 0, 0}},
    {"the shortest playing time, beside a line far longer than the rest",
     {{{1, 0, 1e-300}, {1, 1, 1e300}, {0, 2, 1e-9}, {1, 0, 1}, end_line}},
     0.5,
     {0.0625, 0.0625 + 0.25, 0.0625, 0.0625, 0}},
    {"just enough for a second a line",
     {{{1, 0, 3}, {1, 1, 1}, {0, 2, 4}, end_line, end_line}},
     3,
     {1, 1, 1, 0, 0}},
    {"a wait gets no second of its own, and backwards is as long as forwards",
     {{{1, 0, -3}, {0, 0, 5}, {-2, 1, 2}, end_line, end_line}},
     12,
     {1 + 10 * 3.0 / 10, 10 * 5.0 / 10, 1 + 10 * 2.0 / 10, 0, 0}},
    {"nothing lasts: nothing plays", {{end_line, end_line, end_line, end_line, end_line}}, 12, {}},
};

TEST(schedule, shares_the_playing_time)
{
    for (const schedule_case& c : schedule_cases) {
        SCOPED_TRACE(c.what);
        const timetable times = schedule(c.plan, c.seconds);
        double at = 0;
        // The running sum is compared before the line's own length is added, so lines must follow
        // one another without gaps, and a line of length 0 begins where the next one does.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(times.begin[i], at, 1e-12) << "line " << i + 1;
            EXPECT_NEAR(times.length[i], c.lengths[i], 1e-12) << "line " << i + 1;
            at += c.lengths[i];
        }
    }
}

TEST(schedule, durations_near_the_largest_double_do_not_overflow)
{
    // The magnitudes stand as 1 : 1 : 0.5, so the shares are 0.4, 0.4 and 0.2 of the 9 seconds
    // left. Dividing by an infinite sum would make those shares 0.
    const double most = std::numeric_limits<double>::max();
    const timetable times =
        schedule({{{1, 0, most}, {1, 0, -most}, {0, 1, most / 2}, end_line, end_line}}, 12);
    EXPECT_DOUBLE_EQ(times.length[0], 1 + 9 * 0.4);
    EXPECT_DOUBLE_EQ(times.length[1], 1 + 9 * 0.4);
    EXPECT_DOUBLE_EQ(times.length[2], 1 + 9 * 0.2);
}

} // namespace
