/*
 * Checks the text that numbers take when shown to a reader: thin spaces between thousands, powers
 * of ten in superscript, angles as turns and a rest, and rounding to a given count of digits. Each
 * test is a table of inputs and exact expected strings, most of them chosen at the edge where
 * rounding or the notation changes.
 */
#include "readable_numbers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace {

TEST(readable, groups_thousands_and_writes_powers_of_ten_out)
{
    // The second number is how many significant digits to keep. Trailing zeros are dropped, and so
    // is a factor of 1, which leaves 1e-5 as a bare power of ten.
    const std::pair<std::pair<double, int>, const char*> cases[] = {
        {{1291.16, 6}, "1291.16"},
        {{13671.4, 6}, "13\u2009671.4"},
        {{-85770.8, 6}, "-85\u2009770.8"},
        {{1234567, 7}, "1\u2009234\u2009567"},
        {{7.5e296, 2}, "7.5 \u00d7 10\u00b2\u2079\u2076"},
        {{1e-5, 3}, "10\u207b\u2075"},
        {{-1e20, 1}, "-10\u00b2\u2070"},
        {{3e9, 6}, "3 \u00d7 10\u2079"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(readable(input.first, input.second), expected)
            << input.first << " to " << input.second << " digits";
}

TEST(turns_words, never_shows_a_rest_that_reads_as_a_whole_turn)
{
    // A whole turn reads as 6.28 at three digits and 6.28319 at six, so whether a rest carries
    // into the count of turns depends on the digits asked for: 6.2831852 rounds to 6.28319 and
    // makes 3 turns into 4.
    constexpr double turn = 2 * std::numbers::pi;
    const std::pair<std::pair<double, int>, const char*> cases[] = {
        {{turn, 3}, "1 turn"},
        {{2 * turn + 0.306, 3}, "2 turns and 0.306 rad"},
        // 6.2799 rounds to 6.28 at three digits, as a whole turn does.
        {{9999 * turn + 6.2799, 3}, "10\u2009000 turns"},
        {{turn + 6.27, 3}, "1 turn and 6.27 rad"},
        // 6.28318 at six digits stays short of a whole turn; 6.2831852 reads as one.
        {{3 * turn + 6.28318, 6}, "3 turns and 6.28318 rad"},
        {{3 * turn + 6.2831852, 6}, "4 turns"},
        {{671 * turn + 2.57367, 6}, "671 turns and 2.57367 rad"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(turns_words(input.first, input.second), expected)
            << input.first << " to " << input.second << " digits";
}

TEST(whole_number, groups_thousands_from_five_digits_on)
{
    // The last value's magnitude is one more than a signed 32-bit integer can hold, hence the
    // 64-bit type.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7999, "7999"},
        {-7999, "-7999"},
        {24999, "24\u2009999"},
        {100000, "100\u2009000"},
        {2147483647, "2\u2009147\u2009483\u2009647"},
        {-2147483648, "-2\u2009147\u2009483\u2009648"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(whole_number(value), expected) << value;
}

TEST(three_digits, keeps_a_clock_s_width_from_a_ten_thousandth_to_a_million)
{
    // Unlike readable, trailing zeros stay, as in 2.50, so the width holds steady while a value
    // runs. Rounding can carry into a fourth digit: 999.96 becomes 1000, still without a thin
    // space. Zero and infinity have no three digits to show and get a single sign.
    const std::pair<double, const char*> cases[] = {
        {57.93271, "57.9"},
        {2.5, "2.50"},
        {0.000123, "0.000123"},
        {1.23e-5, "1.23 \u00d7 10\u207b\u2075"},
        {12345, "12\u2009300"},
        {123456, "123\u2009000"},
        {999.96, "1000"},
        {3.5e7, "3.50 \u00d7 10\u2077"},
        {0, "0"},
        {std::numeric_limits<double>::infinity(), "\u221e"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(three_digits(value), expected) << value;
}

} // namespace
