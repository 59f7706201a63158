#include "command_line.hpp"
#include "plan_input.hpp"
#include "read_back.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr program_info program = {
    "plan_decode",
    "usage: plan_decode [FILE]\n"
    "       plan_decode --help | --version\n"
    "Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
    "the five plan lines alone or the whole output of motion_plan. Prints the\n"
    "population it encodes; when the printed digits fit several, prints each of\n"
    "them, one per line, and exits with status 3.\n",
    true,
};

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
    const plan_input input = read_plan_input(program, argc, argv);
    if (input.exit_status)
        return *input.exit_status;
    const std::vector<std::int32_t> populations = read_population(input.plan);
    if (populations.empty())
        return fail(program.name,
                    "the plan does not have the shape of one that encodes a population");
    const int written = write_output(program.name, one_per_line(populations));
    if (written != 0 || populations.size() == 1)
        return written;
    (void)std::fprintf(stderr,
                       "%s: %zu populations fit; the printed digits cannot tell them apart\n",
                       program.name, populations.size());
    return ambiguous;
}
