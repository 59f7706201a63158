// What the three programs share at their edges: the command-line
// conventions, the failures they report, and writing their output.
#ifndef MOTION_PLAN_COMMAND_LINE_HPP
#define MOTION_PLAN_COMMAND_LINE_HPP

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An option a program takes beyond --help and --version: given as its name
// alone, or with a value attached by '=' as in --animate=5.  accepts says
// whether a value, or its absence, is one the option takes.
struct option_info {
    std::string_view name;
    bool (*accepts)(std::optional<std::string_view> value);
};

// For an option that is a word alone, such as --speed.
bool no_value(std::optional<std::string_view> value);

// What a program says of itself on its command line.
struct program_info {
    const char* name;
    const char* usage; // the whole --help text, the synopsis first
    bool takes_file;   // one optional FILE operand, "-" for standard input
    std::span<const option_info> options = {};
};

// An option as given on the command line.
struct given_option {
    std::string_view name;
    std::optional<std::string_view> value;
};

// Whether the option called name is among those given.
bool was_given(const std::vector<given_option>& given, std::string_view name);

// What the command line asks for: to stop at once with exit_status (after
// --help, --version or a usage error), or to go on with file, the operand,
// which is null when there is none, and the program's options given, in
// order.
struct command {
    bool stop;
    int exit_status;
    const char* file;
    std::vector<given_option> options = {};
};

// Options come before operands, and "--" ends them; "-" alone is an operand.
command read_command_line(const program_info& program, int argc, char** argv);

// Writes "program: why" on standard error; returns exit status 1.
int fail(const char* program, const std::string& why);

// Writes text on standard output and closes it; returns the exit status,
// 0, or 1 when the text was lost.
int write_output(const char* program, const std::string& text);

#endif
