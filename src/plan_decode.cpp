#include "command_line.hpp"
#include "plan_input.hpp"
#include "read_back.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr option_info speed_option = {"--speed"};
constexpr std::array<option_info, 3> options = {{help_option, version_option, speed_option}};

constexpr program_info program = {
    "plan_decode",
    "usage: plan_decode [--speed] [FILE]\n"
    "       plan_decode --help | --version\n"
    "Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
    "the five plan lines alone or the whole output of motion_plan. Prints the\n"
    "population it encodes; when the printed digits fit several, prints each of\n"
    "them, one per line, and exits with status 3. A population fits when some\n"
    "maximum safe speed makes motion_plan print the plan's first three lines as\n"
    "given, each number read with six decimals.\n"
    "  --speed  after each population, print a tab and such a speed, in C's\n"
    "           hexadecimal (%a), which motion_plan reads back exactly\n",
    true,
    options,
};

// Exit status when the plan fits more than one population.
constexpr int ambiguous = 3;

std::string one_per_line(const std::vector<population_fit>& fitting, bool with_speed)
{
    std::string text;
    for (const population_fit& fit : fitting) {
        text += std::to_string(fit.population);
        if (with_speed) {
            // "%a" of a double is at most about two dozen characters.
            char speed[64];
            (void)std::snprintf(speed, sizeof speed, "\t%a", fit.speed_limit);
            text += speed;
        }
        text += '\n';
    }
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
    const population_reading reading = read_population(input.plan);
    if (!reading.has_shape)
        return fail(program.name,
                    "the plan does not have the shape of one that encodes a population");
    const std::vector<population_fit>& fitting = reading.fitting;
    if (fitting.empty())
        return fail(program.name, "no population fits: no speed makes motion_plan print "
                                  "these numbers for any population");
    const int written = write_output(
        program.name,
        one_per_line(fitting, last_given(input.options, speed_option.name).has_value()));
    if (written != 0 || fitting.size() == 1)
        return written;
    (void)std::fprintf(stderr,
                       "%s: %zu populations fit; the printed digits cannot tell them apart\n",
                       program.name, fitting.size());
    return ambiguous;
}
