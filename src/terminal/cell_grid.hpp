// A page of character cells: each holds braille dots or one character,
// never both, in the terminal's own ink, dimmed, or a line's colour.
#ifndef MOTION_PLAN_CELL_GRID_HPP
#define MOTION_PLAN_CELL_GRID_HPP

#include "screen.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class tone { ink, dim, line };

struct paint {
    tone kind;
    std::size_t line;
};

inline constexpr paint ink_paint = {tone::ink, 0};
inline constexpr paint dim_paint = {tone::dim, 0};

// A cell: the braille dots set in it, one bit a dot, or a character, which
// takes the whole cell; empty where it holds neither.
struct cell {
    std::uint8_t dots;
    std::string character;
    paint colour;
};

// The cells from first to last column and row, both included.
struct cell_block {
    int first_column;
    int first_row;
    int last_column;
    int last_row;
};

struct cell_grid {
    int columns;
    int rows;
    std::vector<cell> cells;
};

cell_grid empty_grid(int columns, int rows);

// The column and the row of the cell that holds a place on the page.
int column_of(double x);
int row_of(double y);
// Where words start whose baseline starts at a place, reaching so far
// above it: in the row their box is most in, at the nearest column.
struct cell_place {
    int column;
    int row;
};
cell_place words_start(point baseline_start, double above);

// The cells a box on the page covers.
cell_block cells_of(const box& b);

// Whether a cell lies in a span.
bool inside(const cell_block& span, int column, int row);

// The cell at column and row, or null off the grid.
cell* cell_at(cell_grid& grid, int column, int row);

// Sets the dot at p, in a cell inside within, unless the cell holds a
// character; the cell takes the colour.
void put_dot(cell_grid& grid, point p, paint colour, const cell_block& within);
// Puts a character in a cell, clearing its dots.
void put_character(cell_grid& grid, int column, int row, const std::string& character,
                   paint colour);
// Clears the cells of a span, dots and characters.
void clear_cells(cell_grid& grid, const cell_block& span);

#endif
