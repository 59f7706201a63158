// What the three programs share at their edges: the command-line
// conventions, the failures they report, and writing their output.
#include "command_line.hpp"
#include "close_stdout.hpp"
#include "plan.hpp"
#include "quoted.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

command stop_with(int exit_status)
{
    return {exit_status};
}

// The message, what the option takes when there is more to say, the
// synopsis and where to read more, on standard error: the whole help would
// bury the message that says what went wrong.
command misused(const program_info& program, const std::string& what,
                const std::string& detail = {})
{
    const std::string_view usage = program.usage;
    const std::string_view synopsis = usage.substr(0, usage.find('\n'));
    (void)std::fprintf(stderr, "%s: %s\n%s%.*s\nTry '%s --help' for more information.\n",
                       program.name, what.c_str(), detail.c_str(),
                       static_cast<int>(synopsis.size()), synopsis.data(), program.name);
    return stop_with(2);
}

// The parts of a message, one after another.  (Chains of + on strings set
// off a false warning of overlapping copies in g++ 12.)
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// An argument in a message.
std::string in_quotes(std::string_view text)
{
    return quoted(text, other_bytes::kept);
}

const option_info* option_named(std::span<const option_info> options, std::string_view name)
{
    const auto found = std::find_if(options.begin(), options.end(), [name](const option_info& o) {
        return o.name == name;
    });
    return found == options.end() ? nullptr : &*found;
}

// The value an option takes from its text, if it is one of them.
std::optional<double> value_in_range(const option_info& option, std::string_view text)
{
    const std::optional<double> value = read_field(text);
    if (!value || !(*value >= option.least && *value <= option.most))
        return std::nullopt;
    if (option.whole && *value != std::floor(*value))
        return std::nullopt;
    return value;
}

bool one_of_choices(const option_info& option, std::string_view text)
{
    return std::find(option.choices.begin(), option.choices.end(), text) != option.choices.end();
}

// Whether text is a value the option takes.
bool takes(const option_info& option, std::string_view text)
{
    return option.choices.empty() ? value_in_range(option, text).has_value()
                                  : one_of_choices(option, text);
}

std::string valid_values(const option_info& option)
{
    if (!option.choices.empty()) {
        std::string text = "Valid arguments are";
        for (std::size_t i = 0; i < option.choices.size(); ++i)
            text = joined({text,
                           i == 0                           ? " '"
                           : i + 1 == option.choices.size() ? " and '"
                                                            : ", '",
                           option.choices[i], "'"});
        return text + ".";
    }
    char text[160];
    (void)std::snprintf(text, sizeof text, "Valid arguments are %snumbers of %s from %g to %g.",
                        option.whole ? "whole " : "",
                        option.unit != nullptr ? option.unit : "values", option.least, option.most);
    return text;
}

// How one argument that starts with "--" reads: an option given, a stop
// at once, or a usage error.
std::optional<command> read_long_option(const program_info& program, std::string_view argument,
                                        std::vector<given_option>& given)
{
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const option_info* option = option_named(program.options, name);
    if (option == nullptr)
        return misused(program, joined({"unknown option ", in_quotes(argument)}));
    if (option->needs_value && equals == std::string_view::npos)
        return misused(program, joined({"option ", in_quotes(name), " requires an argument"}),
                       valid_values(*option) + "\n");
    std::optional<double> value;
    std::string_view word;
    if (equals != std::string_view::npos) {
        const std::string_view text = argument.substr(equals + 1);
        if (!option->takes_value)
            return misused(program,
                           joined({"option ", in_quotes(name), " doesn't allow an argument"}));
        if (option->choices.empty())
            value = value_in_range(*option, text);
        else
            word = text;
        if (!takes(*option, text))
            return misused(program,
                           joined({"invalid argument ", in_quotes(text), " for ", in_quotes(name)}),
                           valid_values(*option) + "\n");
    }
    if (name == help_option.name)
        return stop_with(write_output(program.name, program.usage));
    if (name == version_option.name)
        return stop_with(
            write_output(program.name, joined({program.name, " ", MOTION_PLAN_VERSION, "\n"})));
    given.push_back({option->name, value, word});
    return std::nullopt;
}

// A hint for an operand that was meant as the value of the option before
// it, as in "--animate 20": values are attached by '='.
std::string file_hint(const program_info& program, std::string_view previous,
                      std::string_view operand)
{
    const option_info* option = option_named(program.options, previous);
    if (option == nullptr || !option->takes_value ||
        !(option->choices.empty() ? read_field(operand).has_value()
                                  : one_of_choices(*option, operand)))
        return {};
    const std::string_view name = option->name;
    if (takes(*option, operand))
        return joined({"a value of ", name, " is attached by '=', as in ", name, "=", operand});
    return joined({"a value of ", name, " is attached by '=': ", name, "=", option->value_name,
                   ". ", valid_values(*option)});
}

} // namespace

std::optional<given_option> last_given(const std::vector<given_option>& given,
                                       std::string_view name)
{
    const auto found = std::find_if(given.rbegin(), given.rend(), [name](const given_option& o) {
        return o.name == name;
    });
    return found == given.rend() ? std::nullopt : std::optional<given_option>(*found);
}

command read_command_line(const program_info& program, int argc, char** argv)
{
    command asked{};
    bool options_end = false;
    std::string_view previous;
    for (int i = 1; i < argc; previous = argv[i++]) {
        const std::string_view argument = argv[i];
        if (!options_end && argument == "--") {
            options_end = true;
        }
        else if (!options_end && argument.starts_with("--")) {
            if (std::optional<command> stop = read_long_option(program, argument, asked.options))
                return *stop;
        }
        else if (!options_end && argument.size() > 1 && argument.front() == '-') {
            return misused(program, joined({"unknown option ", in_quotes(argument)}));
        }
        else if (!program.takes_file) {
            return misused(program, joined({"unexpected operand ", in_quotes(argument)}));
        }
        else if (asked.file != nullptr) {
            return misused(program, joined({"extra operand ", in_quotes(argument)}));
        }
        else {
            asked.file = argv[i];
            asked.file_hint = file_hint(program, previous, argument);
        }
    }
    return asked;
}

int fail(const char* program, const std::string& why)
{
    (void)std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    return 1;
}

int write_output(const char* program, const std::string& text)
{
    // A text longer than the buffer meets the disk here, not at the close:
    // its reason is kept for the message the close gives.
    const int write_error = std::fputs(text.c_str(), stdout) == EOF ? errno : 0;
    return close_stdout(program, write_error) ? 0 : 1;
}
