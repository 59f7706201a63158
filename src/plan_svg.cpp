#include "close_stdout.hpp"
#include "path.hpp"
#include "picture.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* usage =
    "usage: plan_svg < plan > picture.svg\n"
    "Reads a motion plan on standard input, the five plan lines alone or the whole\n"
    "output of motion_plan, and writes an SVG picture of the robot's path on\n"
    "standard output.\n";

// Far more than any plan, whose lines are short, and small enough that a
// stray large file is refused instead of read whole.
constexpr std::size_t most_input = std::size_t{64} * 1024;

// Reads all of standard input into text; returns an error message or "".
std::string read_input(std::string& text)
{
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) {
        text.append(block, got);
        if (text.size() > most_input)
            return "the input is longer than any plan (over 64 KiB)";
    }
    if (std::ferror(stdin) != 0)
        return std::string("read error: ") + std::strerror(errno);
    return {};
}

int fail(const std::string& why)
{
    (void)std::fprintf(stderr, "plan_svg: %s\n", why.c_str());
    return 1;
}

int write_output(const std::string& text)
{
    (void)std::fputs(text.c_str(), stdout); // a failure shows at the close
    return close_stdout("plan_svg", 0) ? 0 : 1;
}

} // namespace

// plan_svg reads a motion plan and writes a standalone SVG picture of the
// path the robot drives: two arcs, a straight run and a turn on the spot,
// with a caption that reads the encoded population back from the path.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return write_output(usage);
    if (argc > 1) {
        const char* unknown = std::strcmp(argv[1], "--help") == 0 ? argv[2] : argv[1];
        (void)std::fprintf(stderr, "plan_svg: unknown argument '%s'\n%s", unknown, usage);
        return 2;
    }
    std::string text;
    if (const std::string error = read_input(text); !error.empty())
        return fail(error);
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return fail(reading.error);
    const picture drawn = draw_plan(reading.plan);
    if (!drawn.error.empty())
        return fail(drawn.error);
    return write_output(drawn.svg);
}
