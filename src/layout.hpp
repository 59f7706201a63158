// The picture's layout: where every part of the picture goes, worked out
// from the traced plan before any markup is written.
#ifndef MOTION_PLAN_LAYOUT_HPP
#define MOTION_PLAN_LAYOUT_HPP

#include "canvas.hpp"
#include "caption.hpp"
#include "geometry.hpp"
#include "inset.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A turn on the spot: a curved arrow of radius round the spot, from the
// heading it turns away from, through shown radians.
struct turn_glyph {
    std::size_t line;
    point spot;
    double radius;
    double from_heading;
    double shown;
    box bounds;
};

// Words on the drawing, centred on at; a leader line runs from a mark
// to a label that had to stand away from it.
struct placed_label {
    point at;
    std::string words;
    box bounds;
    std::optional<point> leader_from;
};

struct scale_mark {
    point left;
    double pixels;
    std::string words;
    box bounds;
};

// One row of the legend: a swatch in a line's style, when it draws
// something, and words that wrap to the picture's width.
struct legend_row {
    std::optional<std::size_t> swatch;
    // The key to the marks, drawn beside their names.
    bool key;
    std::vector<std::string> lines;
    // The baseline of its first line, below the legend's top.
    double baseline = 0;
};

struct picture_layout {
    double width;
    double height;
    double drawing_height;
    view main;
    traced_plan traced;
    // Each line's points on the main view, moved to the side by its offset
    // where it drives over an earlier one.
    per_line<std::vector<point>> chains;
    per_line<point> offsets;
    std::vector<inset> insets;
    std::vector<std::string> inset_bars;
    // The lines that no view shows, which the legend calls too small.
    per_line<bool> too_small;
    std::vector<turn_glyph> glyphs;
    point start;
    point end;
    // The start ring's radius: larger where it rings the end dot.
    double start_radius;
    box start_box;
    box end_box;
    point arrow_from;
    point arrow_to;
    box arrow_box;
    std::vector<placed_label> labels;
    std::optional<scale_mark> bar;
    std::vector<legend_row> legend;
    double legend_top;
};

// The layout of a plan's picture, with the populations read back from it
// for the legend, or nothing when some place on the path is out of the
// range of doubles.
std::optional<picture_layout> lay_out(const motion_plan_lines& plan,
                                      const population_reading& reading);

// How wide words are on the picture, in pixels: each character, however
// many bytes it takes, at most 0.6 of the font's size.
double words_width(std::string_view words);

// The height of one line of the legend.
inline constexpr double legend_line = 22;

#endif
