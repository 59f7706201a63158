// The plan as text: the population read back once, the scene laid out for
// cells, and written as rows of text.
#include "text_view.hpp"
#include "cell_medium.hpp"
#include "layout.hpp"
#include "read_back.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The fewest rows a drawing is given, on however small a screen, and the
// most, as a share of its width in rows: 0.7 as tall as wide, in dots.
constexpr int fewest_rows = 12;
// The narrowest drawing, beside an inset on the narrowest terminal.
constexpr int fewest_columns = 16;
constexpr double rows_per_column = 0.7 * 2 / 4;
// Insets beside the drawing, or a screen too short, narrow or flatten the
// drawing and lay it out again, so many times at most.
constexpr int most_layouts = 4;

} // namespace

std::optional<std::string> view_plan(const motion_plan_lines& plan, int columns,
                                     std::optional<int> screen_rows, const text_style& style)
{
    const population_reading reading = read_population(plan);
    int drawing_columns = columns;
    int tallest = std::max(fewest_rows, static_cast<int>(rows_per_column * columns));
    std::optional<scene> s;
    for (int layout = 0; layout < most_layouts; ++layout) {
        s = lay_out(plan, reading, cell_medium(columns, drawing_columns, tallest, style.set));
        if (!s)
            return std::nullopt;
        const int over_width = static_cast<int>(std::ceil(s->width / cell_width)) - columns;
        const int room = screen_rows ? std::max(fewest_rows, *screen_rows - legend_rows(*s) - 2)
                                     : drawing_rows(*s);
        const int over_height = drawing_rows(*s) - room;
        if (over_width <= 0 && over_height <= 0)
            break;
        drawing_columns = std::max(fewest_columns, drawing_columns - std::max(0, over_width));
        tallest = std::max(fewest_rows, tallest - std::max(0, over_height));
    }
    return page_text(*s, style);
}
