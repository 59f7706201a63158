// A page of character cells, braille dots or one character each.
#include "cell_grid.hpp"
#include "cell_medium.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Braille's dot numbering: the left column's four dots down, then the
// right's, each the bit that sets it.
constexpr std::array<std::array<std::uint8_t, 4>, 2> dot_bits = {{
    {{0x01, 0x02, 0x04, 0x40}},
    {{0x08, 0x10, 0x20, 0x80}},
}};

// A place on the page as a whole number of units, bounded far beyond any
// grid, so that no conversion overflows.
int whole(double x)
{
    constexpr double bound = 1e8;
    // Written as a negation so that not-a-number, which fails every comparison, also takes the
    // lower bound: converting it to int would be undefined.
    if (!(x > -bound))
        return -static_cast<int>(bound);
    // Rounds down, not towards zero, so that a place just left of or above the page stays off it:
    // column_of(-3) is -1, not 0.
    return static_cast<int>(std::floor(std::min(x, bound)));
}

} // namespace

bool inside(const cell_block& span, int column, int row)
{
    return column >= span.first_column && column <= span.last_column && row >= span.first_row &&
           row <= span.last_row;
}

cell_grid empty_grid(int columns, int rows)
{
    return {columns, rows,
            std::vector<cell>(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                              cell{0, {}, ink_paint})};
}

int column_of(double x)
{
    return whole(x / cell_width);
}

int row_of(double y)
{
    return whole(y / cell_height);
}

cell_place words_start(point baseline_start, double above)
{
    // Half a cell added before rounding down picks the nearest cell: x of 16 gives column 2, and a
    // baseline at 34 reaching 14 up gives row 1.
    return {column_of(baseline_start.x + cell_width / 2),
            row_of(baseline_start.y - above + cell_height / 2)};
}

cell_block cells_of(const box& b)
{
    return {column_of(b.left), row_of(b.top), column_of(b.right), row_of(b.bottom)};
}

cell* cell_at(cell_grid& grid, int column, int row)
{
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows)
        return nullptr;
    // Row by row, so a cell's index is row times columns plus column.
    return &grid.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                       static_cast<std::size_t>(column)];
}

void put_dot(cell_grid& grid, point p, paint colour, const cell_block& within)
{
    const int x = whole(p.x / dot_size);
    const int y = whole(p.y / dot_size);
    // Division truncates, so dot -1 would fall in cell 0; negative dots are sent to -1, which
    // cell_at() refuses.
    const int column = x >= 0 ? x / 2 : -1;
    const int row = y >= 0 ? y / 4 : -1;
    cell* c = cell_at(grid, column, row);
    if (c == nullptr || !inside(within, column, row) || !c->character.empty())
        return;
    // Neither x nor y is negative here, since the cell exists. Dot 3 across and 6 down sets bit
    // 0x20 in column 1, row 1.
    c->dots = static_cast<std::uint8_t>(
        c->dots | dot_bits[static_cast<std::size_t>(x % 2)][static_cast<std::size_t>(y % 4)]);
    // A cell has one colour, so the last dot set recolours those before it.
    c->colour = colour;
}

void put_character(cell_grid& grid, int column, int row, const std::string& character, paint colour)
{
    if (cell* c = cell_at(grid, column, row)) {
        c->dots = 0;
        c->character = character;
        c->colour = colour;
    }
}

void clear_cells(cell_grid& grid, const cell_block& span)
{
    // The span may hang over the grid's edge; cell_at() skips what lies outside.
    for (int row = span.first_row; row <= span.last_row; ++row)
        for (int column = span.first_column; column <= span.last_column; ++column)
            if (cell* c = cell_at(grid, column, row))
                *c = {0, {}, ink_paint};
}
