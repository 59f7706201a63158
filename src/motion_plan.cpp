#include "command_line.hpp"
#include "dialogue.hpp"

#include <array>

namespace {

constexpr std::array<option_info, 2> options = {{help_option, version_option}};

constexpr program_info program = {
    "motion_plan",
    "usage: motion_plan\n"
    "       motion_plan --help | --version\n"
    "Asks on standard input for a robot's maximum safe speed and an alien planet's\n"
    "population, prints the five-line motion plan whose path encodes the\n"
    "population, and waits for a key and ENTER.\n",
    false,
    options,
};

} // namespace

// motion_plan asks for a robot's maximum safe speed and an alien planet's
// population, prints the five-line motion plan whose shape encodes the
// population, and waits for a key and ENTER before it ends.
int main(int argc, char** argv)
{
    if (const command asked = read_command_line(program, argc, argv); asked.exit_status)
        return *asked.exit_status;
    return run_dialogue();
}
