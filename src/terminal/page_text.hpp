// The page as text for a terminal: a laid-out scene drawn in character
// cells, braille dots for the strokes, then the legend's rows.
#ifndef MOTION_PLAN_PAGE_TEXT_HPP
#define MOTION_PLAN_PAGE_TEXT_HPP

#include "scene.hpp"
#include "spelling.hpp"

#include <string>

// How many colours the terminal shows: none, the 8 named ones, the 256
// indexed ones, or 24-bit colour.
enum class colour_depth { none, eight, indexed, full };

struct text_style {
    colour_depth colours;
    character_set set;
    // The most cells a row may take: what lies beyond is cut off.
    int columns;
};

// The scene as rows of text, each ending in a newline, with no trailing
// blanks, and colour escapes only as the style asks, each coloured run
// ending in a reset.
std::string page_text(const scene& s, const text_style& style);

// How many rows the drawing takes, and the legend under it.
int drawing_rows(const scene& s);
int legend_rows(const scene& s);

#endif
