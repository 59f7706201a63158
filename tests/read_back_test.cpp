#include "plan.hpp"
#include "plan_text.hpp"
#include "read_back.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads back the population from the plan text as motion_plan prints it.
std::vector<std::int32_t> read_back(double speed_limit, std::int32_t population)
{
    const plan_reading reading = read_plan(format_plan(build_plan(speed_limit, population)));
    EXPECT_EQ(reading.error, "") << "speed_limit " << speed_limit << ", population " << population;
    return read_population(reading.plan);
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

TEST(read_population, finds_none_in_a_plan_of_another_shape)
{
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
        ASSERT_EQ(reading.error, "") << plan;
        EXPECT_EQ(read_population(reading.plan), std::vector<std::int32_t>{}) << plan;
    }
}

} // namespace
