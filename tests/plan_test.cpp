#include "plan.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct plan_case {
    double speed_limit;
    std::int32_t population;
    const char* expected;
};

// Every expected text is worked out by hand from the encoding: the counts
// and residue from 32-bit division, the radius from pow(p, 1/3) + 1, each
// duration as count times radius over 0.75 times the speed limit.
const plan_case plan_cases[] = {
    // Radius exactly 1, both counts 1, nothing left over.
    {10, 0,
     "7.500000 7.500000 0.133333\n"
     "7.500000 -7.500000 0.133333\n"
     "7.500000 0.000000 0.000000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    {2, 1,
     "1.500000 0.750000 1.333333\n"
     "1.500000 -0.750000 1.333333\n"
     "1.500000 0.000000 0.001000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    // Exactly one whole 25000: the major count steps up, the minor resets.
    {10, 25000,
     "7.500000 0.248014 8.064047\n"
     "7.500000 -0.248014 4.032024\n"
     "7.500000 0.000000 0.000000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    // One short of it: three whole 8000s and 999 left.
    {10, 24999,
     "7.500000 0.248018 4.031972\n"
     "7.500000 -0.248018 16.127887\n"
     "7.500000 0.000000 0.999000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    {10, 8000,
     "7.500000 0.357143 2.800000\n"
     "7.500000 -0.357143 5.600000\n"
     "7.500000 0.000000 0.000000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    {10, 100000,
     "7.500000 0.158175 31.610592\n"
     "7.500000 -0.158175 6.322118\n"
     "7.500000 0.000000 0.000000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    {10, 2147483647,
     "7.500000 0.005809 14788076.187364\n"
     "7.500000 -0.005809 344.309108\n"
     "7.500000 0.000000 0.647000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    // Reversing: every speed and arc duration negative, the turns swapped.
    {-8, 1000,
     "-6.000000 -0.545455 -1.833333\n"
     "-6.000000 0.545455 -1.833333\n"
     "-6.000000 0.000000 1.000000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    // Standing still: the arcs never end, and the negated zero rate keeps
    // its sign.
    {0, 100,
     "0.000000 0.000000 inf\n"
     "0.000000 -0.000000 inf\n"
     "0.000000 0.000000 0.100000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    // No real cube root: the arcs are not-a-number (negative from glibc's
    // pow on x86, flipped by the second arc's negation under g++); the
    // division truncates toward zero, so the run goes backwards in time.
    {4, -5,
     "3.000000 -nan -nan\n"
     "3.000000 nan -nan\n"
     "3.000000 0.000000 -0.005000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    {10, INT32_MIN,
     "7.500000 -nan -nan\n"
     "7.500000 nan -nan\n"
     "7.500000 0.000000 -0.648000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
    // Arc durations near the top of the double range print every digit.
    {1e-300, 2147483647,
     "0.000000 0.000000 "
     "14788076187364076476779251304890348638639176654026078660627509903333826376862499926324317"
     "21456982295909334658636789532505093992339483336520403065213381434504138762143088627612057"
     "60625070107656860483701383036004612768632643804892820108794808476698173038001126353404171"
     "263808813809587418481472964421561769525248.000000\n"
     "0.000000 -0.000000 "
     "34430910797122411761056401916869400831107943916497948335612692240219367497356468066783084"
     "94676234652703725199857948065021419539987003977771953067761212056950464560346920079842178"
     "42051508826751899661094231185275395481940695032591799583381466483206464738701457802550615"
     "2074678391558028000971116805454036992.000000\n"
     "0.000000 0.000000 0.647000\n"
     "0 0.100000 20.000000\n"
     "0 0 0\n"},
};

// Which sign a not-a-number carries is the compiler's and the processor's
// choice (clang folds the second arc's negation into its division), so the
// comparison leaves it out.
std::string without_nan_signs(std::string text)
{
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at))
        text.erase(at, 1);
    return text;
}

TEST(format_plan, writes_the_five_lines_for_each_input)
{
    for (const plan_case& c : plan_cases)
        EXPECT_EQ(without_nan_signs(format_plan(build_plan(c.speed_limit, c.population))),
                  without_nan_signs(c.expected))
            << "speed_limit " << c.speed_limit << ", population " << c.population;
}

TEST(format_plan, writes_segments_as_given)
{
    const std::array<plan_segment, 3> segments{
        {{-1.5, 0.0000004, 1e7}, {0.0078125, -0.0, 2.5}, {1e-7, 0.0, -7.25}}};
    EXPECT_EQ(format_plan(segments), "-1.500000 0.000000 10000000.000000\n"
                                     "0.007812 -0.000000 2.500000\n"
                                     "0.000000 0.000000 -7.250000\n"
                                     "0 0.100000 20.000000\n"
                                     "0 0 0\n");
}

TEST(read_field, takes_a_whole_field_as_strtod_reads_it)
{
    const std::pair<const char*, double> read[] = {
        {"12", 12},
        {"0.25", 0.25},
        {"1e3", 1000},
        {"+5", 5},
        {"-0.158175", -0.158175},
        {"0x10", 16},
        {"0x1.4p+3", 10},
        {"\u22120.158175", -0.158175},
        {"1e\u22123", 0.001},
    };
    for (const auto& [text, value] : read)
        EXPECT_EQ(read_field(text), value) << "'" << text << "'";
    EXPECT_TRUE(std::isinf(read_field("inf").value_or(0)));
    EXPECT_TRUE(std::isnan(read_field("nan").value_or(0)));
    for (const char* refused : {"", " 5", "\n5", "5 ", "5s", "1,5", "--5", "\u2212", "\xe2\x88"})
        EXPECT_EQ(read_field(refused), std::nullopt) << "'" << refused << "'";
}

// Reads the population back from the plan's own values: whole 25000s from
// the first arc's angle, whole 8000s from the second's, thousandths from
// the run.
double decoded_population(const std::array<plan_segment, 3>& plan)
{
    const double major_turns = plan[0].turn_rate * plan[0].duration;
    const double minor_turns = std::fabs(plan[1].turn_rate * plan[1].duration);
    return (major_turns - 1) * 25000 + (minor_turns - 1) * 8000 + plan[2].duration * 1000;
}

TEST(build_plan, writes_the_population_into_the_path)
{
    std::vector<std::int32_t> populations;
    for (std::int32_t p = 0; p <= 60000; ++p)
        populations.push_back(p);
    for (std::int64_t p = 60000; p <= INT32_MAX; p += 104729)
        populations.push_back(static_cast<std::int32_t>(p));
    populations.push_back(INT32_MAX);
    for (const std::int32_t p : populations) {
        for (const double speed_limit : {0.001, 1.0, 10.0, 1e6}) {
            const std::array<plan_segment, 3> plan = build_plan(speed_limit, p);
            ASSERT_EQ(std::llround(decoded_population(plan)), p) << "speed_limit " << speed_limit;
        }
    }
}

} // namespace
