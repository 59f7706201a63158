// What the three programs share at their edges: the command-line
// conventions, reading a plan's whole input, and the failures they report.
#ifndef MOTION_PLAN_COMMAND_LINE_HPP
#define MOTION_PLAN_COMMAND_LINE_HPP

#include "plan_text.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a program says of itself on its command line.
struct program_info {
    const char* name;
    const char* usage; // the whole --help text
    bool takes_file;   // one optional FILE operand, "-" for standard input
};

// An option a program takes beyond --help and --version: given as its name
// alone, or with a value attached by '=' as in --animate=5.  accepts says
// whether a value, or its absence, is one the option takes.
struct option_info {
    std::string_view name;
    bool (*accepts)(std::optional<std::string_view> value);
};

// An option as given on the command line.
struct given_option {
    std::string_view name;
    std::optional<std::string_view> value;
};

// What the command line asks for: to stop at once with exit_status (after
// --help, --version or a usage error), or to go on with file, the operand,
// which is null when there is none, and the options given, in order.
struct command {
    bool stop;
    int exit_status;
    const char* file;
    std::vector<given_option> options;
};

// Options come before operands, and "--" ends them; "-" alone is an operand.
// Besides --help and --version, a program takes the options it names.
command read_command_line(const program_info& program, int argc, char** argv,
                          std::span<const option_info> options = {});

// Reads the whole of file, or standard input when file is null or "-",
// into text; returns why it could not ("plan.txt: No such file or
// directory"), or "".  Input longer than any plan is refused rather than
// read whole.
std::string read_input(const char* file, std::string& text);

// The start that plan_svg and plan_decode share: the command line, then
// the plan read from its FILE or standard input.  exit_status is set when
// the program is to stop at once, and then why has been said.
struct plan_input {
    std::optional<int> exit_status;
    motion_plan_lines plan;
    std::vector<given_option> options;
};

plan_input read_plan_input(const program_info& program, int argc, char** argv,
                           std::span<const option_info> options = {});

// Writes "program: why" on standard error; returns exit status 1.
int fail(const char* program, const std::string& why);

// Writes text on standard output and closes it; returns the exit status,
// 0, or 1 when the text was lost.
int write_output(const char* program, const std::string& text);

#endif
