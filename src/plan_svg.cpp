#include "command_line.hpp"
#include "picture.hpp"
#include "plan_text.hpp"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* program = "plan_svg";
constexpr const char* usage =
    "usage: plan_svg < plan > picture.svg\n"
    "Reads a motion plan on standard input, the five plan lines alone or the whole\n"
    "output of motion_plan, and writes an SVG picture of the robot's path on\n"
    "standard output.\n";

} // namespace

// plan_svg reads a motion plan and writes a standalone SVG picture of the
// path the robot drives: two arcs, a straight run and a turn on the spot,
// with a caption that reads the encoded population back from the path.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return write_output(program, usage);
    if (argc > 1) {
        const char* unknown = std::strcmp(argv[1], "--help") == 0 ? argv[2] : argv[1];
        (void)std::fprintf(stderr, "plan_svg: unknown argument '%s'\n%s", unknown, usage);
        return 2;
    }
    std::string text;
    if (const std::string error = read_input(stdin, text); !error.empty())
        return fail(program, error);
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return fail(program, reading.error);
    const picture drawn = draw_plan(reading.plan);
    if (!drawn.error.empty())
        return fail(program, drawn.error);
    return write_output(program, drawn.svg);
}
