// What the three programs share at their edges: the command-line
// conventions, the failures they report, and writing their output.
#include "command_line.hpp"
#include "close_stdout.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

command stop_with(int exit_status)
{
    return {true, exit_status, nullptr};
}

// The message, the synopsis and where to read more, on standard error: the
// whole help would bury the message that says what went wrong.
command misused(const program_info& program, const char* what, const char* argument)
{
    const std::string_view usage = program.usage;
    const std::string_view synopsis = usage.substr(0, usage.find('\n'));
    (void)std::fprintf(stderr, "%s: %s '%s'\n%.*s\nTry '%s --help' for more information.\n",
                       program.name, what, argument, static_cast<int>(synopsis.size()),
                       synopsis.data(), program.name);
    return stop_with(2);
}

} // namespace

bool has_option(std::span<const std::string_view> listed, std::string_view option)
{
    return std::find(listed.begin(), listed.end(), option) != listed.end();
}

command read_command_line(const program_info& program, int argc, char** argv)
{
    const char* file = nullptr;
    std::vector<std::string_view> options;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!options_end && argument == "--") {
            options_end = true;
        }
        else if (!options_end && argument == "--help") {
            return stop_with(write_output(program.name, program.usage));
        }
        else if (!options_end && argument == "--version") {
            return stop_with(write_output(program.name, std::string(program.name) + " " +
                                                            MOTION_PLAN_VERSION + "\n"));
        }
        else if (!options_end && has_option(program.own_options, argument)) {
            options.push_back(argument);
        }
        else if (!options_end && argument.size() > 1 && argument.front() == '-') {
            return misused(program, "unknown option", argv[i]);
        }
        else if (!program.takes_file) {
            return misused(program, "unexpected operand", argv[i]);
        }
        else if (file != nullptr) {
            return misused(program, "extra operand", argv[i]);
        }
        else {
            file = argv[i];
        }
    }
    return {false, 0, file, options};
}

int fail(const char* program, const std::string& why)
{
    (void)std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    return 1;
}

int write_output(const char* program, const std::string& text)
{
    (void)std::fputs(text.c_str(), stdout); // a failure shows at the close
    return close_stdout(program, 0) ? 0 : 1;
}
