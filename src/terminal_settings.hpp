// What plan_view learns of where it writes: how wide and tall the terminal
// is, how many colours it shows, and which character set it reads.
#ifndef MOTION_PLAN_TERMINAL_SETTINGS_HPP
#define MOTION_PLAN_TERMINAL_SETTINGS_HPP

#include "page_text.hpp"
#include "spelling.hpp"

#include <optional>
#include <string_view>

inline constexpr int narrowest = 40;
inline constexpr int widest = 1000;

// The columns to draw in: those asked for, else the terminal's (standard
// output's, else the controlling terminal's), else COLUMNS, else 80;
// within 40 to 1000.
int columns_to_use(std::optional<double> asked);

// The rows of the terminal that standard output is, if it is one of known
// height.
std::optional<int> rows_on_screen();

// The colours for --color's WHEN ("auto", "always" or "never"): with
// auto, colour only on a terminal, with NO_COLOR unset or empty and TERM
// set and not "dumb"; then as many as COLORTERM and TERM say.
colour_depth colours_for(std::string_view when);

// UTF-8 where the locale's character set is, or, where the locale is not
// installed, where the first of LC_ALL, LC_CTYPE and LANG that is set
// names UTF-8; else, or when ASCII is asked for, ASCII.
character_set characters_for(bool ascii_asked);

#endif
