/*
 * Checks that read_plan finds the same five plan lines however a terminal session wraps them in
 * prompts, typed answers, blank space or a byte order mark. The inputs are built from one plan
 * text, passed to read_plan, and judged by an empty error and then by single fields of the result.
 * The second test covers sessions that begin after the speed prompt, where a typed answer has to
 * be told from a plan line by its count of numbers.
 */
#include "plan_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(read_plan, takes_the_plan_lines_or_the_whole_dialogue)
{
    // The first line turns through 0.158175 * 31.610592, about 5 rad, and the second through about
    // -1 rad, so a lost or swapped line shows up in the fields checked below.
    const std::string lines = "7.500000 0.158175 31.610592\n"
                              "7.500000 -0.158175 6.322118\n"
                              "7.500000 0.000000 0.000000\n"
                              "0 0.100000 20.000000\n"
                              "0 0 0\n";
    // Where no answer is echoed, the prompts run straight into 7.500000 on one line of text, so
    // numbers must be found behind words as well as at a line's start.
    const std::string inputs[] = {
        lines,
        "Please enter the maximum safe speed for the robot: "
        "Please enter the population of the alien planet: " +
            lines + "Hit any key and press ENTER to continue..",
        lines.substr(0, lines.size() - 1),
        "7.5 0.158175 31.610592\r\n7.5\t-0.158175  6.322118\r\n 7.5 0 0 \r\n0 0.1 20\r\n0 0 "
        "0\r\n\n",
        // Copied from a terminal: each typed answer ends its prompt's line.
        "Please enter the maximum safe speed for the robot: 10\n"
        "Please enter the population of the alien planet: 100000\n" +
            lines + "Hit any key and press ENTER to continue..x\n",
        // Both answers at the first prompt; ENTER pressed before the key.
        "Please enter the maximum safe speed for the robot: 10 100000\r\n"
        "Please enter the population of the alien planet: " +
            lines + "Hit any key and press ENTER to continue..\r\n\r\n  \r\n  k and more\r\n",
        "\xef\xbb\xbf" + lines,
    };
    for (const std::string& input : inputs) {
        const plan_reading reading = read_plan(input);
        // A failed reading ends the test here, before its plan is looked at.
        ASSERT_EQ(reading.error, "") << input;
        // Exact comparison of doubles holds because 7.5 and 7.500000 parse to the same value, as
        // do 0.1 and 0.100000.
        EXPECT_EQ(reading.plan[0].speed, 7.5) << input;
        EXPECT_EQ(reading.plan[0].turn_rate, 0.158175) << input;
        EXPECT_EQ(reading.plan[0].duration, 31.610592) << input;
        EXPECT_EQ(reading.plan[1].turn_rate, -0.158175) << input;
        EXPECT_EQ(reading.plan[3].turn_rate, 0.1) << input;
        EXPECT_EQ(reading.plan[3].duration, 20) << input;
    }
}

// A session copied from the population's prompt on: without the speed's
// answer to tell, a line of three numbers after the prompt is the plan's.
TEST(read_plan, tells_the_population_answer_from_the_plan_without_the_speed_prompt)
{
    const std::string lines = "7.5 0.158175 31.610592\n"
                              "7.5 -0.158175 6.322118\n"
                              "7.5 0 0\n"
                              "0 0.1 20\n"
                              "0 0 0\n";
    const std::string prompt = "Please enter the population of the alien planet: ";
    // The lone 100000 is an answer to skip, on the prompt's line or after two empty ones; three
    // numbers there are already the first plan line.
    for (const std::string& input : {prompt + "100000\n" + lines, prompt + "\n\n100000\n" + lines,
                                     prompt + lines, "$ " + prompt + lines}) {
        const plan_reading reading = read_plan(input);
        ASSERT_EQ(reading.error, "") << input;
        // Had the first plan line been swallowed as the answer, the third would move up to index 1
        // and its turn rate of 0 would show here.
        EXPECT_EQ(reading.plan[1].turn_rate, -0.158175) << input;
    }
}

} // namespace
