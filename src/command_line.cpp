// What the three programs share at their edges: the command-line
// conventions, reading a plan's whole input, and the failures they report.
#include "command_line.hpp"
#include "close_stdout.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Far more than any plan, whose lines are short, and small enough that a
// stray large file is refused instead of read whole.
constexpr std::size_t most_input = std::size_t{64} * 1024;

command stop_with(int exit_status)
{
    return {true, exit_status, nullptr, {}};
}

// The message, then the usage, on standard error: the status of a misuse.
command misused(const program_info& program, const char* what, const char* argument)
{
    (void)std::fprintf(stderr, "%s: %s '%s'\n%s", program.name, what, argument, program.usage);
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

std::string read_stream(std::FILE* in, std::string& text)
{
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        text.append(block, got);
        if (text.size() > most_input)
            return "the input is longer than any plan (over 64 KiB)";
    }
    if (std::ferror(in) != 0)
        return std::string("read error: ") + std::strerror(errno);
    return {};
}

} // namespace

command read_command_line(const program_info& program, int argc, char** argv,
                          std::span<const option_info> options)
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
                     options_end ? nullptr : option_named(options, argument)) {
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

std::string read_input(const char* file, std::string& text)
{
    if (file == nullptr || std::string_view(file) == "-")
        return read_stream(stdin, text);
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr)
        return std::string(file) + ": " + std::strerror(errno);
    std::string error = read_stream(in, text);
    // Only read from, so closing it cannot lose anything.
    (void)std::fclose(in);
    return error.empty() ? error : std::string(file) + ": " + error;
}

plan_input read_plan_input(const program_info& program, int argc, char** argv,
                           std::span<const option_info> options)
{
    const command asked = read_command_line(program, argc, argv, options);
    if (asked.stop)
        return {asked.exit_status, {}, {}};
    std::string text;
    if (const std::string error = read_input(asked.file, text); !error.empty())
        return {fail(program.name, error), {}, {}};
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return {fail(program.name, reading.error), {}, {}};
    return {std::nullopt, reading.plan, asked.options};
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
