// What the three programs share at their edges: the command-line
// conventions, the failures they report, and writing their output.
#ifndef MOTION_PLAN_COMMAND_LINE_HPP
#define MOTION_PLAN_COMMAND_LINE_HPP

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An option: a word alone, such as --speed, or one that may carry a number
// attached by '=', such as --animate=5.  Options are never abbreviated.
struct option_info {
    std::string_view name;
    bool takes_value = false;
    // For an option that takes a value: its name in the usage ("SECONDS"),
    // what it counts ("seconds") and the values it takes, from least to
    // most, for the messages that refuse another.
    const char* value_name = nullptr;
    const char* unit = nullptr;
    double least = 0;
    double most = 0;
    // Whether the number must be whole, and whether the value must be given.
    bool whole = false;
    bool needs_value = false;
    // For an option whose value is a word, the words it takes; empty for
    // one that takes a number.
    std::span<const std::string_view> choices = {};
};

// The options every program takes.
inline constexpr option_info help_option = {"--help"};
inline constexpr option_info version_option = {"--version"};

// What a program says of itself on its command line.
struct program_info {
    const char* name;
    const char* usage;                    // the whole --help text, the synopsis first
    bool takes_file;                      // one optional FILE operand, "-" for standard input
    std::span<const option_info> options; // --help and --version among them
};

// An option as given on the command line, with its value if it has one.
struct given_option {
    std::string_view name;
    std::optional<double> value;
    // The word given, for an option whose value is a word.
    std::string_view word = {};
};

// The last of the options called name that were given, if any was.
std::optional<given_option> last_given(const std::vector<given_option>& given,
                                       std::string_view name);

// What the command line asks for: to stop at once with exit_status (after
// --help, --version or a usage error), or to go on with file, the operand,
// which is null when there is none, and the program's options given, in
// order.  file_hint, when not empty, is for a FILE that cannot be read:
// the option before it takes a value and FILE reads as one.
struct command {
    std::optional<int> exit_status;
    const char* file = nullptr;
    std::vector<given_option> options = {};
    std::string file_hint = {};
};

// Options come before operands, and "--" ends them; "-" alone is an operand.
command read_command_line(const program_info& program, int argc, char** argv);

// Writes "program: why" on standard error; returns exit status 1.
int fail(const char* program, const std::string& why);

// Writes text on standard output and closes it; returns the exit status,
// 0, or 1 when the text was lost.
int write_output(const char* program, const std::string& text);

#endif
