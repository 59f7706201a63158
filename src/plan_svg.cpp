#include "command_line.hpp"
#include "picture.hpp"
#include "plan_input.hpp"
#include "play.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr option_info animate_option = {
    "--animate", true, "SECONDS", "seconds", least_playing_seconds, most_playing_seconds};
constexpr std::array<option_info, 3> options = {{help_option, version_option, animate_option}};

constexpr program_info program = {
    "plan_svg",
    "usage: plan_svg [--animate[=SECONDS]] [FILE] > picture.svg\n"
    "       plan_svg --help | --version\n"
    "Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
    "the five plan lines alone or the whole output of motion_plan. Writes an SVG\n"
    "picture of the robot's path on standard output.\n"
    "  --animate[=SECONDS]  also show the robot driving the plan, in SECONDS\n"
    "                       (from 0.5 to 86400, a day; 12 unless given), then\n"
    "                       holding the end for 2 more, over and over\n",
    true,
    options,
};

// The playing time the options ask for, if any: the last --animate counts.
std::optional<double> playing_time(const std::vector<given_option>& given)
{
    const std::optional<given_option> animate = last_given(given, animate_option.name);
    if (!animate)
        return std::nullopt;
    return animate->value.value_or(default_playing_seconds);
}

} // namespace

// plan_svg reads a motion plan and writes a standalone SVG picture of the
// path the robot drives: two arcs, a straight run and a turn on the spot,
// with a caption that reads the encoded population back from the path.
int main(int argc, char** argv)
{
    const plan_input input = read_plan_input(program, argc, argv);
    if (input.exit_status)
        return *input.exit_status;
    const picture drawn = draw_plan(input.plan, playing_time(input.options));
    if (!drawn.error.empty())
        return fail(program.name, drawn.error);
    return write_output(program.name, drawn.svg);
}
