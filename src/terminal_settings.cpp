// What plan_view learns of where it writes, from the terminal and the
// environment.
#include "terminal_settings.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::optional<winsize> size_of(int descriptor)
{
    winsize size{};
    if (ioctl(descriptor, TIOCGWINSZ, &size) != 0)
        return std::nullopt;
    return size;
}

std::optional<winsize> controlling_terminal_size()
{
    const int tty = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    const std::optional<winsize> size = size_of(tty);
    (void)close(tty);
    return size;
}

// An environment variable's value, or nothing where it is unset or empty.
std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view(value);
}

// COLUMNS as a number of columns, if it is digits alone and not absurd.
std::optional<int> columns_variable()
{
    const std::string_view text = environment("COLUMNS");
    int columns = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), columns);
    if (text.empty() || text.front() == '-' || error != std::errc{} ||
        end != text.data() + text.size())
        return std::nullopt;
    return columns;
}

int within_bounds(int columns)
{
    return std::clamp(columns, narrowest, widest);
}

// Whether a locale's name gives UTF-8 as its character set, however the
// name is cased or dashed, before any "@" modifier.
bool names_utf8(std::string_view locale)
{
    locale = locale.substr(0, locale.find('@'));
    const std::size_t dot = locale.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    std::string set;
    for (const char c : locale.substr(dot + 1))
        if (c != '-')
            set += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return set == "utf8";
}

} // namespace

int columns_to_use(std::optional<double> asked)
{
    if (asked)
        return within_bounds(static_cast<int>(*asked));
    std::optional<winsize> size = size_of(STDOUT_FILENO);
    if (!size)
        size = controlling_terminal_size();
    if (size)
        return within_bounds(size->ws_col);
    return within_bounds(columns_variable().value_or(80));
}

std::optional<int> rows_on_screen()
{
    const std::optional<winsize> size = size_of(STDOUT_FILENO);
    if (!size || size->ws_row == 0)
        return std::nullopt;
    return size->ws_row;
}

colour_depth colours_for(std::string_view when)
{
    if (when == "never")
        return colour_depth::none;
    const std::string_view term = environment("TERM");
    if (when == "auto" && (isatty(STDOUT_FILENO) == 0 || !environment("NO_COLOR").empty() ||
                           term.empty() || term == "dumb"))
        return colour_depth::none;
    const std::string_view depth = environment("COLORTERM");
    if (depth == "truecolor" || depth == "24bit")
        return colour_depth::full;
    if (term.find("256color") != std::string_view::npos)
        return colour_depth::indexed;
    return colour_depth::eight;
}

character_set characters_for(bool ascii_asked)
{
    if (ascii_asked)
        return character_set::ascii;
    // The character type alone: plans are read with the C locale's numbers.
    if (std::setlocale(LC_CTYPE, "") != nullptr)
        return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? character_set::utf8
                                                               : character_set::ascii;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const std::string_view locale = environment(name); !locale.empty())
            return names_utf8(locale) ? character_set::utf8 : character_set::ascii;
    return character_set::ascii;
}
