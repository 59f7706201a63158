#include "plan.hpp"
#include "plan_text.hpp"
#include "read_back.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::int32_t> populations_of(const population_reading& reading)
{
    std::vector<std::int32_t> populations;
    for (const population_fit& fit : reading.fitting)
        populations.push_back(fit.population);
    return populations;
}

// Reads back the population from the plan text as motion_plan prints it.
std::vector<std::int32_t> read_back(double speed_limit, std::int32_t population)
{
    const std::string plan = format_plan(build_plan(speed_limit, population));
    const plan_reading reading = read_plan(plan);
    EXPECT_EQ(reading.error, "") << "speed_limit " << speed_limit << ", population " << population;
    const population_reading read = read_population(reading.plan);
    EXPECT_TRUE(read.has_shape) << plan;
    // Each speed given proves its population: the plan it prints is this one.
    for (const population_fit& fit : read.fitting)
        EXPECT_EQ(format_plan(build_plan(fit.speed_limit, fit.population)), plan)
            << "population " << fit.population << ", speed_limit " << fit.speed_limit;
    return populations_of(read);
}

std::vector<std::int32_t> sample_populations()
{
    std::vector<std::int32_t> populations;
    for (std::int32_t p = 0; p <= 30000; p += 7)
        populations.push_back(p);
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
            ASSERT_EQ(read_back(speed_limit, p), std::vector<std::int32_t>{p})
                << "speed_limit " << speed_limit << ", population " << p;
        }
}

TEST(read_population, never_rules_out_the_true_population)
{
    // Speeds whose plans keep few digits: a tiny speed prints as zero and
    // a huge one shrinks the durations to a digit or two.
    for (const double speed_limit : {1e-300, 1e-6, 0.01, 1e5, 1e7, 1e12})
        for (const std::int32_t p : sample_populations()) {
            const std::vector<std::int32_t> fitting = read_back(speed_limit, p);
            ASSERT_TRUE(std::binary_search(fitting.begin(), fitting.end(), p))
                << "speed_limit " << speed_limit << ", population " << p;
            ASSERT_TRUE(std::is_sorted(fitting.begin(), fitting.end()))
                << "speed_limit " << speed_limit << ", population " << p;
            ASSERT_EQ(std::adjacent_find(fitting.begin(), fitting.end()), fitting.end())
                << "speed_limit " << speed_limit << ", population " << p;
        }
}

// Plans that no population fits: those without the encoding's shape, and
// those with it whose numbers no speed makes motion_plan print.
TEST(read_population, finds_none_where_no_population_prints_the_numbers)
{
    const std::pair<const char*, bool> plans[] = {
        {"1 1 1.570796\n2 0 3\n0 1 1\n0 0.1 20\n0 0 0\n", false},
        {"7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 0\n0 0.2 20\n0 0 0\n", false},
        {"7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0.1 0\n0 0.1 20\n0 0 0\n", false},
        {"7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 0.0005\n0 0.1 20\n0 0 0\n", true},
        {"7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 8.000000\n0 0.1 20\n0 0 0\n", true},
        {"7.5 0.158175 31.610592\n7.5 0.158175 6.322118\n7.5 0 0\n0 0.1 20\n0 0 0\n", true},
        {"7.5 0.158175 32\n7.5 -0.158175 6.322118\n7.5 0 0\n0 0.1 20\n0 0 0\n", true},
        // A speed that prints as 0.000000 is positive, so the durations must be too.
        {"0 0 -1e300\n0 -0 -1e300\n0 0 0\n0 0.1 20\n0 0 0\n", true},
    };
    for (const auto& [plan, has_shape] : plans) {
        const plan_reading reading = read_plan(plan);
        ASSERT_EQ(reading.error, "") << plan;
        const population_reading read = read_population(reading.plan);
        EXPECT_EQ(read.has_shape, has_shape) << plan;
        EXPECT_EQ(populations_of(read), std::vector<std::int32_t>{}) << plan;
    }
}

// Fields are read as six-decimal text: a hand-typed 7.5 is 7.500000, and
// digits past the sixth decimal only round.
TEST(read_population, reads_each_field_as_printed_with_six_decimals)
{
    const char* plans[] = {
        "7.5 0.158175 31.610592\n7.5 -0.158175 6.322118\n7.5 0 0\n0 0.1 20\n0 0 0\n",
        "7.5000001 0.1581749 31.6105924\n7.50000049 -0.15817514 6.322118\n7.5 0.0000004 "
        "0.0000001\n0 0.1 20\n0 0 0\n",
    };
    for (const char* plan : plans) {
        const plan_reading reading = read_plan(plan);
        ASSERT_EQ(reading.error, "") << plan;
        EXPECT_EQ(populations_of(read_population(reading.plan)), std::vector<std::int32_t>{100000})
            << plan;
    }
}

} // namespace
