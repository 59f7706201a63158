// Reading a plan reader's input: its FILE or standard input, within a size limit, into a plan.
#ifndef MOTION_PLAN_PLAN_INPUT_HPP
#define MOTION_PLAN_PLAN_INPUT_HPP

#include "command_line.hpp"
#include "plan.hpp"

#include <optional>
#include <vector>

// The start that plan_svg and plan_decode share: the command line, then
// the plan read from its FILE or standard input.  exit_status is set when
// the program is to stop at once, and then why has been said.
struct plan_input {
    std::optional<int> exit_status;
    motion_plan_lines plan;
    std::vector<given_option> options = {};
};

plan_input read_plan_input(const program_info& program, int argc, char** argv);

#endif
