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
    // This program's own options, words that take no value, beside --help
    // and --version.
    std::span<const std::string_view> own_options = {};
};

// What the command line asks for: to stop at once with exit_status (after
// --help, --version or a usage error), or to go on with file, the operand,
// which is null when there is none, and the program's own options given.
struct command {
    bool stop;
    int exit_status;
    const char* file;
    std::vector<std::string_view> options = {};
};

// Whether option is among those listed.
bool has_option(std::span<const std::string_view> listed, std::string_view option);

// Options come before operands, and "--" ends them; "-" alone is an operand.
command read_command_line(const program_info& program, int argc, char** argv);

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
    std::vector<std::string_view> options = {};
};

plan_input read_plan_input(const program_info& program, int argc, char** argv);

// Writes "program: why" on standard error; returns exit status 1.
int fail(const char* program, const std::string& why);

// Writes text on standard output and closes it; returns the exit status,
// 0, or 1 when the text was lost.
int write_output(const char* program, const std::string& text);

#endif
