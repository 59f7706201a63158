// What the three programs share at their edges: the command-line
// conventions, the failures they report, and writing their output.
#ifndef MOTION_PLAN_COMMAND_LINE_HPP
#define MOTION_PLAN_COMMAND_LINE_HPP

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a program says of itself on its command line.
struct program_info {
    const char* name;
    const char* usage; // the whole --help text, the synopsis first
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

// Writes "program: why" on standard error; returns exit status 1.
int fail(const char* program, const std::string& why);

// Writes text on standard output and closes it; returns the exit status,
// 0, or 1 when the text was lost.
int write_output(const char* program, const std::string& text);

#endif
