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

// The medium of a terminal so many columns wide, whose drawing is so many
// columns wide and at most so many rows tall, writing the character set
// given.
medium cell_medium(int columns, int drawing_columns, int tallest_rows, character_set set);

#endif
