// The page as text: the scene laid out for cells, drawn cell by cell in the
// scene's drawing order, then written out row by row.
#include "page_text.hpp"
#include "cell_grid.hpp"
#include "cell_medium.hpp"
#include "palette.hpp"
#include "strokes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string_view>

namespace {

// A dot every so many units along a stroke: a fifth of a dot, so that no
// dot it passes through is missed.
constexpr double dot_step = 1;

// What draws each mark, in UTF-8 and in ASCII.
struct marks_in {
    std::string_view start;
    std::string_view end;
    std::string_view start_at_end;
    std::string_view turn;
    // Anticlockwise from pointing right, an eighth of a turn apart; head_towards() computes its
    // index from this order.
    std::array<std::string_view, 8> heads;
    std::array<std::string_view, 6> frame; // ─ │ ┌ ┐ └ ┘
    std::string_view swatch;
    std::string_view dashed_swatch;
};

constexpr marks_in utf8_marks = {
    "\u25cb",
    "\u25cf",
    "\u25c9",
    "\u21bb",
    {"\u2192", "\u2197", "\u2191", "\u2196", "\u2190", "\u2199", "\u2193", "\u2198"},
    {"\u2500", "\u2502", "\u250c", "\u2510", "\u2514", "\u2518"},
    "\u2501\u2501\u2501",
    "\u254d\u254d\u254d",
};

constexpr marks_in ascii_marks = {
    "S",
    "E",
    "@",
    "@",
    {">", "/", "^", "\\", "<", "/", "v", "\\"},
    {"-", "|", "+", "+", "+", "+"},
    "===",
    "- -",
};

// The grid is the drawing's own and is moved out when finished; the marks and the medium are only
// referred to, so both must outlive it.
struct drawing {
    cell_grid grid;
    const marks_in& marks;
    character_set set;
    // The medium the scene was laid out for, whose measure of words
    // places them.
    const medium& measures;
};

paint line_paint(std::size_t line)
{
    return {tone::line, line};
}

cell_block everywhere(const cell_grid& grid)
{
    return {0, 0, grid.columns - 1, grid.rows - 1};
}

// A backwards line's dots: three dots drawn, two left out.
bool in_dash(double along)
{
    // A period of 25 units with the first 15 drawn: 39 along is 14 into its period and drawn, 40
    // is 15 into it and left out.
    return std::fmod(along, 5 * dot_size) < 3 * dot_size;
}

void draw_stroke(drawing& d, const line_stroke& s, const cell_block& within)
{
    const paint colour = s.role == stroke_role::neighbour ? dim_paint : line_paint(s.line);
    const std::vector<point> points = stroke_points(s.path, dot_step);
    double along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The length is summed from the real distances between points, so the dashes keep their
        // size however evenly the points are spaced. Points in a gap still add to it.
        if (i > 0)
            along += distance(points[i - 1], points[i]);
        if (!s.dashed || in_dash(along))
            put_dot(d.grid, points[i], colour, within);
    }
}

void dotted(drawing& d, point from, point to, paint colour, const cell_block& within)
{
    for (const point p : points_along(from, to, dot_step))
        put_dot(d.grid, p, colour, within);
}

// The arrowhead of the eight nearest a direction on the page.
std::string head_towards(const drawing& d, double dx, double dy)
{
    // The page's y grows downwards, so dy is negated to measure the angle anticlockwise as the
    // heads are ordered.
    const double turns = std::atan2(-dy, dx) / (2 * std::numbers::pi);
    // The turns run from -0.5 to 0.5, so adding 8 keeps the number positive before it becomes
    // unsigned, and the remainder brings it back to 0 to 7. Straight up is 0.25 turns: 2 + 8 = 10,
    // which leaves 2, the head that points up.
    const auto eighth = static_cast<std::size_t>(std::lround(turns * 8 + 8)) % 8;
    return std::string(d.marks.heads[eighth]);
}

void put_mark(drawing& d, point at, std::string_view mark, paint colour)
{
    // Only the grid's edge limits a mark; a caller that must keep it inside a block checks that
    // first.
    put_character(d.grid, column_of(at.x), row_of(at.y), std::string(mark), colour);
}

// Words whose baseline's start is at, in the row their box is most in.
void put_words(drawing& d, point at, std::string_view words, paint colour)
{
    const cell_place start = words_start(at, d.measures.words_above);
    // One column to a character, not to a byte; characters that run past the grid's edge are
    // dropped by put_character().
    int column = start.column;
    for (const std::string& c : characters_of(words, d.set))
        put_character(d.grid, column++, start.row, c, colour);
}

void put_centred_words(drawing& d, point at, std::string_view words, paint colour)
{
    // The width comes from the medium that laid out the scene, so the words are centred on the
    // same measure that reserved their place.
    const double width = d.measures.words_width(words);
    put_words(d, {at.x - width / 2, at.y}, words, colour);
}

void frame_cells(drawing& d, const cell_block& span)
{
    // The names bind by position, so they must keep the order of the frame array in both mark
    // tables.
    const auto& [across, down, top_left, top_right, bottom_left, bottom_right] = d.marks.frame;
    // The edges stop one cell short of each corner, which gets its own character below.
    for (int column = span.first_column + 1; column < span.last_column; ++column) {
        put_character(d.grid, column, span.first_row, std::string(across), dim_paint);
        put_character(d.grid, column, span.last_row, std::string(across), dim_paint);
    }
    for (int row = span.first_row + 1; row < span.last_row; ++row) {
        put_character(d.grid, span.first_column, row, std::string(down), dim_paint);
        put_character(d.grid, span.last_column, row, std::string(down), dim_paint);
    }
    put_character(d.grid, span.first_column, span.first_row, std::string(top_left), dim_paint);
    put_character(d.grid, span.last_column, span.first_row, std::string(top_right), dim_paint);
    put_character(d.grid, span.first_column, span.last_row, std::string(bottom_left), dim_paint);
    put_character(d.grid, span.last_column, span.last_row, std::string(bottom_right), dim_paint);
}

point on_circle(point centre, double radius, double heading)
{
    // Subtracting the sine makes headings run anticlockwise on a page whose y grows downwards: a
    // quarter turn is straight above the centre.
    return {centre.x + radius * std::cos(heading), centre.y - radius * std::sin(heading)};
}

// Dots along an arc round a centre from one heading through an angle,
// a dot's step apart.
void arc_dots(drawing& d, point centre, double radius, double from, double through, paint colour,
              const cell_block& within)
{
    // Bounds the work and keeps the conversion to int in range, however large the angle or the
    // radius.
    constexpr double most_dots = 1e5;
    const int steps =
        static_cast<int>(std::min(most_dots, std::ceil(std::fabs(through) * radius / dot_step)));
    // Both ends are drawn. A full circle of radius 5 is about 31.4 units long, so it takes 32
    // steps, and its last dot falls on its first. An angle of zero has no steps and draws one dot,
    // the divisor being held at 1.
    for (int i = 0; i <= steps; ++i)
        put_dot(d.grid, on_circle(centre, radius, from + through * i / std::max(steps, 1)), colour,
                within);
}

void glyph_cells(drawing& d, const turn_glyph& g, const cell_block& within)
{
    const paint colour = line_paint(g.line);
    // A turn of a turn or more: a full circle inside the arc of the rest,
    // as the picture draws it.
    if (g.whole_turns)
        arc_dots(d, g.spot, g.radius, 0, 2 * std::numbers::pi, colour, within);
    const double radius = arrow_radius(g.radius, g.whole_turns);
    arc_dots(d, g.spot, radius, g.from_heading, g.shown, colour, within);
    const double end = g.from_heading + g.shown;
    // Negative angles turn clockwise; zero counts as anticlockwise, so that the head still has a
    // direction.
    const double sense = g.shown < 0 ? -1 : 1;
    const point tip = on_circle(g.spot, radius, end);
    // The head points along the circle's tangent at the tip, which is (-sin, -cos) on the page for
    // an anticlockwise turn and its opposite for a clockwise one. At heading 0 the tip is at the
    // right of the circle and an anticlockwise head points up. The block is tested here because
    // put_mark() does not know it.
    if (inside(within, column_of(tip.x), row_of(tip.y)))
        put_mark(d, tip, head_towards(d, -std::sin(end) * sense, -std::cos(end) * sense), colour);
}

// The start ring and the end dot, one mark where they share a cell; a
// ring grown round the end is drawn as the circle it is.
void end_marks(drawing& d, const panel& v, const cell_block& within)
{
    // The two marks go together: a panel that lacks either place draws neither.
    if (!v.start || !v.end)
        return;
    if (v.start->grown)
        arc_dots(d, v.start->at, v.start->radius, 0, 2 * std::numbers::pi, ink_paint, within);
    // Compared by cell rather than by distance, since a cell holds one character and the second
    // mark would replace the first.
    const bool shared = column_of(v.start->at.x) == column_of(v.end->at.x) &&
                        row_of(v.start->at.y) == row_of(v.end->at.y);
    if (shared) {
        put_mark(d, v.end->at, d.marks.start_at_end, ink_paint);
        return;
    }
    // A grown ring has already been drawn in dots and gets no character of its own.
    if (!v.start->grown)
        put_mark(d, v.start->at, d.marks.start, ink_paint);
    put_mark(d, v.end->at, d.marks.end, ink_paint);
}

// A line's number: its digit in the line's colour, a blank each side.
void number_cells(drawing& d, const panel& v, const cell_block& within)
{
    for (const number_disc& n : v.numbers) {
        if (n.tie)
            dotted(d, n.tie->from, n.tie->to, dim_paint, within);
        const int column = column_of(n.at.x);
        const int row = row_of(n.at.y);
        // These blanks are characters, not empty cells, so put_dot() leaves them alone and no
        // later dots touch the digit.
        put_character(d.grid, column - 1, row, " ", ink_paint);
        put_character(d.grid, column + 1, row, " ", ink_paint);
        // Lines count from 0 in the scene and from 1 on the page.
        put_character(d.grid, column, row, std::to_string(n.line + 1), line_paint(n.line));
    }
}

void label_cells(drawing& d, const panel& v, const cell_block& within)
{
    for (const placed_label& label : v.labels) {
        // A tie cannot cross the words of a label placed before it, since put_dot() skips cells
        // that hold a character.
        if (label.tie)
            dotted(d, label.tie->from, label.tie->to, dim_paint, within);
        put_centred_words(d, label.at, label.words, ink_paint);
    }
}

// A scale bar: its line and end ticks in dots, its words above.
void bar_cells(drawing& d, const scale_mark& bar)
{
    const cell_block all = everywhere(d.grid);
    const point right = {bar.left.x + bar.pixels, bar.left.y};
    dotted(d, bar.left, right, ink_paint, all);
    // The ticks rise one dot from the ends, towards the words.
    dotted(d, bar.left, {bar.left.x, bar.left.y - dot_size}, ink_paint, all);
    dotted(d, right, {right.x, right.y - dot_size}, ink_paint, all);
    put_centred_words(d, bar.words_at, bar.words, ink_paint);
}

void panel_contents(drawing& d, const panel& v, const cell_block& within)
{
    // Dots come first and characters after, as a character takes over its cell: numbers cover the
    // marks and strokes under them, and labels cover all of these. The main panel does not come
    // through here; drawing_cells() draws its layers itself, with the insets between them.
    for (const line_stroke& s : v.strokes)
        draw_stroke(d, s, within);
    for (const turn_glyph& g : v.glyphs)
        glyph_cells(d, g, within);
    end_marks(d, v, within);
    number_cells(d, v, within);
    label_cells(d, v, within);
}

// An inset: its locator and tie, then its frame, cleared of what lies
// under it, the path inside, and its name and scale bar along its foot.
void inset_cells(drawing& d, const panel& v)
{
    // The panel must have an inset frame. drawing_cells() passes every panel after the first.
    const inset_frame& f = *v.inset;
    const cell_block all = everywhere(d.grid);
    frame_cells(d, cells_of(f.locator));
    dotted(d, f.tie.from, f.tie.to, dim_paint, all);
    const cell_block frame = cells_of(f.frame);
    // Clearing comes after the locator and the tie, so that whatever part of them runs under the
    // frame goes too. It also removes characters, which would otherwise keep the inset's dots out
    // of their cells.
    clear_cells(d.grid, frame);
    frame_cells(d, frame);
    // The inset's own lines above its foot's words.
    const int foot = std::min(words_start(f.name_at, d.measures.words_above).row,
                              words_start(f.bar.words_at, d.measures.words_above).row);
    // The path gets the cells inside the frame and above the higher of the two rows of words. With
    // a frame from row 10 to row 20 and words in rows 17 and 18, it may use rows 11 to 16. Words
    // below the frame leave its last row as the limit.
    panel_contents(d, v,
                   {frame.first_column + 1, frame.first_row + 1, frame.last_column - 1,
                    std::min(foot, frame.last_row) - 1});
    put_words(d, f.name_at, inset_name, ink_paint);
    bar_cells(d, f.bar);
}

void arrow_cells(drawing& d, const heading_arrow& a)
{
    // Never zero, so an arrow whose ends coincide divides safely and gets the head that points
    // right.
    const double length = std::max(distance(a.from, a.to), 1e-9);
    const point u = {(a.to.x - a.from.x) / length, (a.to.y - a.from.y) / length};
    // The shaft stops a dot short of the tip, where the head goes.
    dotted(d, a.from, {a.to.x - u.x * dot_size, a.to.y - u.y * dot_size}, ink_paint,
           everywhere(d.grid));
    put_mark(d, a.to, head_towards(d, u.x, u.y), ink_paint);
}

// The page's columns: the scene's, within the most a row may take.
int page_columns(const scene& s, const text_style& style)
{
    // The smaller is taken while both are still real numbers, so a very wide scene cannot overflow
    // the int. A width of 801 needs 81 columns, and gets 80 where the style allows no more.
    return static_cast<int>(
        std::min(std::ceil(s.width / cell_width), static_cast<double>(style.columns)));
}

cell_grid drawing_cells(const scene& s, const text_style& style)
{
    drawing d{empty_grid(page_columns(s, style), drawing_rows(s)),
              style.set == character_set::ascii ? ascii_marks : utf8_marks, style.set, s.measures};
    // The first panel is the main drawing and must exist; the others are insets.
    const panel& main = s.panels.front();
    for (const line_stroke& stroke : main.strokes)
        draw_stroke(d, stroke, everywhere(d.grid));
    // Insets go over the main strokes but before everything else of the main panel, because each
    // clears its own frame and would wipe out marks and words already there.
    for (std::size_t k = 1; k < s.panels.size(); ++k)
        inset_cells(d, s.panels[k]);
    for (const turn_glyph& g : main.glyphs)
        glyph_cells(d, g, everywhere(d.grid));
    arrow_cells(d, s.arrow);
    end_marks(d, main, everywhere(d.grid));
    label_cells(d, main, everywhere(d.grid));
    if (s.bar)
        bar_cells(d, *s.bar);
    // Last, so that no label, bar or mark replaces a line's number.
    number_cells(d, main, everywhere(d.grid));
    // A member is not moved out of a local by a plain return; without the move the whole grid
    // would be copied.
    return std::move(d.grid);
}

// The key's marks and their names, on the key's lines from row on.
void key_cells(drawing& d, const legend_key& key, int row)
{
    // Matched to the key's names by position, so the order must be that of key_in_cells(): start,
    // end, final heading, turn on the spot.
    const std::array<std::string_view, 4> marks = {d.marks.start, d.marks.end, d.marks.heads[0],
                                                   d.marks.turn};
    for (std::size_t i = 0; i < key.names.size(); ++i) {
        const key_name& name = key.names[i];
        const int at = row + name.line;
        put_character(d.grid, column_of(name.mark.x), at, std::string(marks[i]), ink_paint);
        int column = column_of(name.at.x);
        for (const std::string& c : characters_of(name.words, d.set))
            put_character(d.grid, column++, at, c, ink_paint);
    }
}

cell_grid legend_cells(const scene& s, const text_style& style)
{
    drawing d{empty_grid(page_columns(s, style), legend_rows(s)),
              style.set == character_set::ascii ? ascii_marks : utf8_marks, style.set, s.measures};
    // Must advance exactly as legend_rows() counts, since that count sized the grid: rows beyond
    // it would be dropped without a sign.
    int at = 0;
    for (const legend_row& row : s.legend) {
        if (row.key) {
            key_cells(d, *row.key, at);
            at += key_lines(s.measures, s.key_turns);
            continue;
        }
        if (row.swatch) {
            int column = column_of(row.swatch_at.x);
            // Split as UTF-8 for either set, since plain ASCII reads the same in it. The row does
            // not advance, so the swatch stands beside the first line of words.
            for (const std::string& c : characters_of(
                     row.dashed ? d.marks.dashed_swatch : d.marks.swatch, character_set::utf8))
                put_character(d.grid, column++, at, c, line_paint(*row.swatch));
        }
        for (const std::string& line : row.lines) {
            // Half a cell more rounds to the nearest column, as words_start() does.
            int column = column_of(row.left + cell_width / 2);
            for (const std::string& c : characters_of(line, d.set))
                put_character(d.grid, column++, at, c, ink_paint);
            ++at;
        }
        // A row without words still takes one line, as legend_rows() counts it.
        at += row.lines.empty() ? 1 : 0;
    }
    return std::move(d.grid);
}

// A cell of dots in ASCII: the one character nearest their shape.
char ascii_dots(std::uint8_t dots)
{
    // The masks follow the braille bits in dot_bits: the left column, the right column, the upper
    // two rows and the lower two.
    const bool left = (dots & 0x47) != 0;
    const bool right = (dots & 0xb8) != 0;
    const bool top = (dots & 0x1b) != 0;
    const bool bottom = (dots & 0xe4) != 0;
    if (left && right && top && bottom) {
        // Rising has dots at the upper right and the lower left, falling at the upper left and the
        // lower right. Dots 0x14 are only rising and give a slash; a cell with both diagonals
        // gives a plus.
        const bool rising = (dots & 0x18) != 0 && (dots & 0x44) != 0;
        const bool falling = (dots & 0x03) != 0 && (dots & 0xa0) != 0;
        return rising == falling ? '+' : rising ? '/' : '\\';
    }
    // Here the dots keep to one half of the height. The mask 0x3f holds the upper three rows, so
    // an underscore means that only the lowest row is set.
    if (left && right)
        return (dots & 0x3f) == 0 ? '_' : '-';
    if (top && bottom)
        return '|';
    // What is left lies in one quarter of the cell. A cell without dots would come out as a full
    // stop, so cell_text() handles it before calling.
    return top ? '\'' : '.';
}

std::string escape_for(const paint& colour, colour_depth depth)
{
    if (depth == colour_depth::none || colour.kind == tone::ink)
        return {};
    if (colour.kind == tone::dim)
        return "\x1b[2m";
    static constexpr std::array<int, 4> indexed = {25, 166, 36, 175};
    static constexpr std::array<int, 4> named = {34, 31, 32, 35};
    // Lines past the fourth share the last entry of the two tables.
    const std::size_t k = std::min<std::size_t>(colour.line, 3);
    if (depth == colour_depth::eight)
        return "\x1b[" + std::to_string(named[k]) + "m";
    if (depth == colour_depth::indexed)
        return "\x1b[38;5;" + std::to_string(indexed[k]) + "m";
    const std::string_view hex = colours[colour.line];
    const auto channel = [hex](std::size_t at) {
        // Two hexadecimal digits, after one leading character that the offsets 1, 3 and 5 step
        // over: 80 becomes 128.
        return std::to_string(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    };
    return "\x1b[38;2;" + channel(1) + ";" + channel(3) + ";" + channel(5) + "m";
}

std::string cell_text(const cell& c, character_set set)
{
    if (!c.character.empty())
        return c.character;
    if (c.dots == 0)
        return " ";
    if (set == character_set::ascii)
        return std::string(1, ascii_dots(c.dots));
    // U+2800 and the dots as its low byte, in UTF-8.
    return {static_cast<char>(0xe2), static_cast<char>(0xa0 | (c.dots >> 6)),
            static_cast<char>(0x80 | (c.dots & 0x3f))};
}

bool blank(const cell& c)
{
    // A blank put as a character counts too, so the ones beside a number need no colour and can be
    // trimmed at a row's end.
    return c.dots == 0 && (c.character.empty() || c.character == " ");
}

void grid_text(std::string& out, cell_grid& grid, const text_style& style)
{
    for (int row = 0; row < grid.rows; ++row) {
        int last = grid.columns - 1;
        // Trailing blanks are not written; a row with nothing in it becomes a bare line end.
        while (last >= 0 && blank(*cell_at(grid, last, row)))
            --last;
        std::string open;
        for (int column = 0; column <= last; ++column) {
            const cell& c = *cell_at(grid, column, row);
            const std::string escape = blank(c) ? "" : escape_for(c.colour, style.colours);
            // Escapes are written only where the colour changes, so a run of cells shares one. The
            // reset comes before the next escape because a new colour alone would not end dimming.
            if (escape != open) {
                if (!open.empty())
                    out += "\x1b[0m";
                out += escape;
                open = escape;
            }
            out += cell_text(c, style.set);
        }
        // Closed before the line end, so that no colour runs into the next row or the shell's
        // prompt.
        if (!open.empty())
            out += "\x1b[0m";
        out += '\n';
    }
}

} // namespace

int drawing_rows(const scene& s)
{
    // Rounded up so that a partly used row is kept: a legend that starts at 401 leaves 21 rows for
    // the drawing.
    return static_cast<int>(std::ceil(s.legend_top / cell_height));
}

int legend_rows(const scene& s)
{
    return std::accumulate(
        s.legend.begin(), s.legend.end(), 0, [&s](int rows, const legend_row& row) {
            // The same count as legend_cells() makes while it writes: the key's lines, or the
            // row's own lines and at least one.
            return rows + (row.key ? key_lines(s.measures, s.key_turns)
                                   : std::max(1, static_cast<int>(row.lines.size())));
        });
}

std::string page_text(const scene& s, const text_style& style)
{
    std::string out;
    // The drawing and the legend have separate grids, so nothing drawn low on the page can spill
    // into the legend's words.
    cell_grid drawn = drawing_cells(s, style);
    grid_text(out, drawn, style);
    cell_grid legend = legend_cells(s, style);
    grid_text(out, legend, style);
    return out;
}
