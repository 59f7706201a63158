#include "command_line.hpp"
#include "plan_text.hpp"
#include "read_back.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* program = "plan_decode";
constexpr const char* usage =
    "usage: plan_decode < plan\n"
    "Reads a motion plan on standard input, the five plan lines alone or the whole\n"
    "output of motion_plan, and prints the population it encodes. When the printed\n"
    "digits fit several populations, prints each of them and exits with status 3.\n";

// Exit status when the plan fits more than one population.
constexpr int ambiguous = 3;

std::string one_per_line(const std::vector<std::int32_t>& populations)
{
    std::string text;
    for (const std::int32_t population : populations)
        text += std::to_string(population) + '\n';
    return text;
}

} // namespace

// plan_decode reads a motion plan and prints the alien planet's population
// that its path encodes: the one number when the printed digits pin it
// down, or every number they fit, one per line, when they cannot.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return write_output(program, usage);
    if (argc > 1) {
        const char* unknown = std::strcmp(argv[1], "--help") == 0 ? argv[2] : argv[1];
        (void)std::fprintf(stderr, "plan_decode: unknown argument '%s'\n%s", unknown, usage);
        return 2;
    }
    std::string text;
    if (const std::string error = read_input(stdin, text); !error.empty())
        return fail(program, error);
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return fail(program, reading.error);
    const std::vector<std::int32_t> populations = read_population(reading.plan);
    if (populations.empty())
        return fail(program, "the plan does not have the shape of one that encodes a population");
    const int written = write_output(program, one_per_line(populations));
    if (written != 0 || populations.size() == 1)
        return written;
    (void)std::fprintf(stderr,
                       "plan_decode: %zu populations fit; the printed digits cannot tell them "
                       "apart\n",
                       populations.size());
    return ambiguous;
}
