// The terminal's medium: character cells, each two braille dots across and
// four down, measured in the picture's units, so that one layout lays out
// the scene for both: a cell is 10 units wide and 20 tall, a dot 5 square.
#ifndef MOTION_PLAN_CELL_MEDIUM_HPP
#define MOTION_PLAN_CELL_MEDIUM_HPP

#include "medium.hpp"
#include "spelling.hpp"

inline constexpr double cell_width = 10;
inline constexpr double cell_height = 20;
inline constexpr double dot_size = 5;

// The sizes of a terminal's drawing, in cells: the page's columns, the
// drawing's, an inset's, and the most rows the drawing takes.
struct cell_sizes {
    int columns;
    int drawing_columns;
    int inset_columns;
    int tallest_rows;
    bool operator==(const cell_sizes&) const = default;
};

// The medium of a terminal's drawing of those sizes, writing the character
// set given.
medium cell_medium(const cell_sizes& sizes, character_set set);

#endif
