#include "command_line.hpp"
#include "picture.hpp"
#include "plan_input.hpp"

#include <string>

namespace {

constexpr program_info program = {
    "plan_svg",
    "usage: plan_svg [FILE] > picture.svg\n"
    "       plan_svg --help | --version\n"
    "Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
    "the five plan lines alone or the whole output of motion_plan. Writes an SVG\n"
    "picture of the robot's path on standard output.\n",
    true,
};

} // namespace

// plan_svg reads a motion plan and writes a standalone SVG picture of the
// path the robot drives: two arcs, a straight run and a turn on the spot,
// with a caption that reads the encoded population back from the path.
int main(int argc, char** argv)
{
    const plan_input input = read_plan_input(program, argc, argv);
    if (input.exit_status)
        return *input.exit_status;
    const picture drawn = draw_plan(input.plan);
    if (!drawn.error.empty())
        return fail(program.name, drawn.error);
    return write_output(program.name, drawn.svg);
}
