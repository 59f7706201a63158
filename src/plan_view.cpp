#include "command_line.hpp"
#include "plan_input.hpp"
#include "terminal_settings.hpp"
#include "text_view.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> when_words = {"auto", "always", "never"};
constexpr option_info color_option = {"--color", true,  "WHEN", nullptr,   0,
                                      0,         false, false,  when_words};
constexpr option_info width_option = {"--width", true,   "COLUMNS", "columns",
                                      narrowest, widest, true,      true};
constexpr option_info ascii_option = {"--ascii"};
constexpr std::array<option_info, 5> options = {
    {help_option, version_option, color_option, width_option, ascii_option}};

constexpr program_info program = {
    "plan_view",
    "usage: plan_view [--color[=WHEN]] [--width=COLUMNS] [--ascii] [FILE]\n"
    "       plan_view --help | --version\n"
    "Reads a motion plan from FILE, or from standard input when FILE is - or absent:\n"
    "the five plan lines alone or the whole output of motion_plan. Draws the robot's\n"
    "path as text on standard output, in braille dots, with its legend below.\n"
    "  --color[=WHEN]     colour the lines: auto (on a terminal; the default),\n"
    "                     always (also a bare --color) or never\n"
    "  --width=COLUMNS    draw in COLUMNS columns, a whole number from 40 to\n"
    "                     1000, not the terminal's width\n"
    "  --ascii            draw with ASCII characters alone, where the terminal's\n"
    "                     font lacks braille or box-drawing characters\n",
    true,
    options,
};

// What --color asks for: the last one given, a bare one meaning always.
std::string_view colour_asked(const std::vector<given_option>& given)
{
    const std::optional<given_option> color = last_given(given, color_option.name);
    if (!color)
        return "auto";
    return color->word.empty() ? "always" : color->word;
}

} // namespace

// plan_view reads a motion plan and draws the path the robot drives as
// text, for the terminal the plan was made at: the lines in braille dots,
// each in its colour where the terminal shows colour, then the legend.
int main(int argc, char** argv)
{
    const plan_input input = read_plan_input(program, argc, argv);
    if (input.exit_status)
        return *input.exit_status;
    const std::optional<given_option> width = last_given(input.options, width_option.name);
    const int columns = columns_to_use(width ? width->value : std::nullopt);
    const text_style style = {
        colours_for(colour_asked(input.options)),
        characters_for(last_given(input.options, ascii_option.name).has_value()), columns};
    const std::optional<std::string> text = view_plan(input.plan, columns, rows_on_screen(), style);
    if (!text)
        return fail(program.name, "the path is too large to draw");
    return write_output(program.name, *text);
}
