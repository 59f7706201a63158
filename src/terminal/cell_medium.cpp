// The terminal's medium: words a cell to a character, marks a cell each,
// and the places kept clear a cell apart.
#include "cell_medium.hpp"
#include "screen.hpp"

#include <algorithm>
#include <cmath>

namespace {

double characters_wide(std::string_view words, character_set set)
{
    return static_cast<double>(cells_taken(words, set)) * cell_width;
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

medium cell_medium(const cell_sizes& sizes, character_set set)
{
    const double width = sizes.columns * cell_width;
    return {
        .drawing_width = sizes.drawing_columns * cell_width,
        .tallest_drawing = sizes.tallest_rows * cell_height,
        .page_width = width,
        .legend_width = width,
        .inset_width = sizes.inset_columns * cell_width,
        .inset_height = 11 * cell_height,
        // Seen: three cells of a line's colour, three rows where it runs
        // up the page.
        .seen_length = 2 * cell_height + 1,
        .seen_span = cell_height + 1,
        .least_seen = cell_height + 1,
        // A line that shares cells with an earlier one drives over it, and
        // steps a whole cell aside: four dots across a run that goes
        // across, two beside one that goes up.
        .retraced = cell_width,
        .side_step = cell_height,
        .side_step_up = cell_width,
        .words_width = set == character_set::ascii ? ascii_width : utf8_width,
        // A word's baseline 14 below the top of its row, so that a box of
        // words is one row tall.
        .words_above = 14,
        .words_below = 6,
        .digit_drop = 0,
        // The bar's words a row above its ticks.
        .bar_words_rise = cell_height + 2,
        // An inset's foot: its bar's words in one row, its name and its
        // bar in the next, then the frame's row.
        .inset_strip = 3.5 * cell_height,
        .inset_bar_above_foot = cell_height + 2,
        .inset_name_above_foot = cell_height,
        .frames_apart = 2 * cell_width + 1,
        .frame_side = cell_width,
        .number_radius = cell_width,
        .start_ring_radius = dot_size,
        .start_ring_width = 1,
        .end_dot_radius = dot_size,
        .inset_ring_radius = dot_size,
        .inset_ring_width = 1,
        .inset_dot_radius = dot_size,
        // A cell between any two things placed.
        .clearances = {{
            {{cell_width, cell_width, cell_width, cell_width}},
            {{cell_width, cell_width, cell_width, cell_width}},
            {{cell_width, cell_width, cell_width, cell_width}},
            {{cell_width, cell_width, cell_width, cell_width}},
        }},
        .leader_clearance = dot_size,
        .beside = 2 * cell_width,
        .longest_leader = 8 * cell_width,
        .key = key_in_cells(width, set),
    };
}
