// What the three programs share at their edges: the command-line
// conventions, the failures they report, and writing their output.
#include "command_line.hpp"
#include "close_stdout.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

command stop_with(int exit_status)
{
    return {true, exit_status, nullptr, {}};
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

// The option that argument names, as --name or --name=value, if the
// program takes it.
const option_info* option_named(std::span<const option_info> options, std::string_view argument)
{
    const std::string_view name = argument.substr(0, argument.find('='));
    const auto found = std::find_if(options.begin(), options.end(), [name](const option_info& o) {
        return o.name == name;
    });
    return found == options.end() ? nullptr : &*found;
}

std::optional<std::string_view> value_of(std::string_view argument)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return argument.substr(equals + 1);
}

} // namespace

bool no_value(std::optional<std::string_view> value)
{
    return !value;
}

bool was_given(const std::vector<given_option>& given, std::string_view name)
{
    return std::any_of(given.begin(), given.end(), [name](const given_option& option) {
        return option.name == name;
    });
}

command read_command_line(const program_info& program, int argc, char** argv)
{
    const char* file = nullptr;
    std::vector<given_option> given;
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
        else if (const option_info* option =
                     options_end ? nullptr : option_named(program.options, argument)) {
            if (!option->accepts(value_of(argument)))
                return misused(program, "invalid value in option", argv[i]);
            given.push_back({option->name, value_of(argument)});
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
    return {false, 0, file, given};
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
