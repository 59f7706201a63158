// The plan as text: the population read back once, the scene laid out for
// cells, and written as rows of text.
#include "text_view.hpp"
#include "cell_medium.hpp"
#include "layout.hpp"
#include "read_back.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The fewest rows a drawing is given, on however small a screen, and the
// most, as a share of its width in rows: 0.7 as tall as wide, in dots.
constexpr int fewest_rows = 12;
constexpr double rows_per_column = 0.7 * 2 / 4;
// The narrowest drawing, beside an inset on the narrowest terminal.
constexpr int fewest_columns = 16;
// An inset's width: two fifths of the page, within these.
constexpr int narrowest_inset = 16;
constexpr int widest_inset = 24;
// Insets beside the drawing, words at the page's edge, or a screen too
// short, narrow or flatten the drawing or the page and lay it out again,
// so many times at most.
constexpr int most_layouts = 8;

// Sizes that take a layout's overflow back: a drawing narrower while
// that narrows the page, by a column more than the page is over so as not
// to creep in a column at a time; then no inset, where there are some;
// then, once, the page laid out narrower, for words at its edge; and a
// drawing flatter.
cell_sizes taken_in(cell_sizes sizes, bool narrowing, bool has_insets, bool page_not_narrowed,
                    int over_width, int over_height)
{
    if (over_width > 0 && narrowing && sizes.drawing_columns > fewest_columns)
        sizes.drawing_columns = std::max(fewest_columns, sizes.drawing_columns - over_width - 1);
    else if (over_width > 0 && has_insets && sizes.inset_columns > 0)
        sizes.inset_columns = 0;
    else if (over_width > 0 && page_not_narrowed) {
        sizes.columns = std::max(fewest_columns, sizes.columns - over_width - 1);
        sizes.drawing_columns = std::min(sizes.drawing_columns, sizes.columns);
    }
    if (over_height > 0)
        sizes.tallest_rows = std::max(fewest_rows, sizes.tallest_rows - over_height);
    return sizes;
}

} // namespace

std::optional<scene> view_scene(const motion_plan_lines& plan, int columns,
                                std::optional<int> screen_rows, character_set set)
{
    const population_reading reading = read_population(plan);
    cell_sizes sizes = {columns, columns,
                        std::clamp(static_cast<int>(0.4 * columns), narrowest_inset, widest_inset),
                        std::max(fewest_rows, static_cast<int>(rows_per_column * columns))};
    // Of the layouts that overflow, the one that overflows least, across
    // and then down; the first of those as good.
    std::optional<scene> best;
    std::pair<int, int> least_over;
    int last_over = columns;
    for (int layout = 0; layout < most_layouts; ++layout) {
        std::optional<scene> s = lay_out(plan, reading, cell_medium(sizes, set));
        if (!s)
            return std::nullopt;
        const int over_width = static_cast<int>(std::ceil(s->width / cell_width)) - columns;
        const int room = screen_rows ? std::max(fewest_rows, *screen_rows - legend_rows(*s) - 2)
                                     : drawing_rows(*s);
        const int over_height = drawing_rows(*s) - room;
        if (over_width <= 0 && over_height <= 0)
            return s;
        const bool narrowing = over_width < last_over;
        const bool has_insets = s->panels.size() > 1;
        const std::pair<int, int> over = {std::max(over_width, 0), std::max(over_height, 0)};
        if (!best || over < least_over) {
            least_over = over;
            best = std::move(s);
        }
        const cell_sizes next = taken_in(sizes, narrowing, has_insets, sizes.columns == columns,
                                         over_width, over_height);
        // Nothing left to take in.
        if (next == sizes)
            break;
        sizes = next;
        last_over = over_width;
    }
    return best;
}

std::optional<std::string> view_plan(const motion_plan_lines& plan, int columns,
                                     std::optional<int> screen_rows, const text_style& style)
{
    const std::optional<scene> s = view_scene(plan, columns, screen_rows, style.set);
    if (!s)
        return std::nullopt;
    return page_text(*s, {style.colours, style.set, columns});
}
