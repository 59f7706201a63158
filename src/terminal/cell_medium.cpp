// The terminal's medium: words a cell to a character, marks a cell each,
// and the places kept clear a cell apart.
#include "cell_medium.hpp"
#include "screen.hpp"

#include <cmath>

namespace {

double characters_wide(std::string_view words, character_set set)
{
    return static_cast<double>(characters_of(words, set).size()) * cell_width;
}

double utf8_width(std::string_view words)
{
    return characters_wide(words, character_set::utf8);
}

double ascii_width(std::string_view words)
{
    return characters_wide(words, character_set::ascii);
}

// The key's marks one after another, each a blank before its name and
// three after, on as many lines as the drawing's width needs.
key_row key_in_cells(double width, character_set set)
{
    key_row key = {
        {{0, 0, "start"}, {0, 0, "end"}, {0, 0, "final heading"}, {0, 0, "turn on the spot"}}};
    const double first = std::ceil(margin / cell_width) * cell_width;
    double x = first;
    int line = 0;
    for (key_entry& entry : key) {
        const double needs = 2 * cell_width + characters_wide(entry.words, set);
        if (x > first && x + needs > width - edge) {
            x = first;
            ++line;
        }
        entry = {x + cell_width / 2, x + 2 * cell_width, entry.words, line};
        x += needs + 3 * cell_width;
    }
    return key;
}

} // namespace

medium cell_medium(int columns, int tallest_rows, character_set set)
{
    const double width = columns * cell_width;
    // A word's cells: its baseline 14 below the top of its row, so that a
    // box of words is one row tall.
    return {
        width,
        tallest_rows * cell_height,
        set == character_set::ascii ? ascii_width : utf8_width,
        14,
        6,
        0,
        // The bar's words a row above its ticks.
        cell_height + 2,
        // An inset's foot: its name and its bar's words in one row, its
        // bar in the next, then the frame's row.
        3.5 * cell_height,
        cell_height + 2,
        2 * cell_height + 4,
        cell_width,
        dot_size,
        1,
        dot_size,
        dot_size,
        1,
        dot_size,
        // A cell between any two things placed.
        {{
            {{cell_width, cell_width, cell_width, cell_width}},
            {{cell_width, cell_width, cell_width, cell_width}},
            {{cell_width, cell_width, cell_width, cell_width}},
            {{cell_width, cell_width, cell_width, cell_width}},
        }},
        dot_size,
        2 * cell_width,
        8 * cell_width,
        key_in_cells(width, set),
    };
}
