// The medium a scene is laid out for: how its words are measured, how
// large its marks are drawn, how far apart the placed things keep, and
// the distances the picture promises, in its own units; one value, so
// that one layout serves every medium.
#ifndef MOTION_PLAN_MEDIUM_HPP
#define MOTION_PLAN_MEDIUM_HPP

#include <array>
#include <cstddef>
#include <string_view>

// What a placed thing is, for the clearance it keeps from each other kind.
enum class placed_kind : std::size_t { arrow, bar, label, number };

inline constexpr std::size_t placed_kinds = 4;

using clearance_table = std::array<std::array<double, placed_kinds>, placed_kinds>;

// One mark of the key to the marks, in the legend's row of its own: where
// the mark stands across the picture, where its name starts, the name,
// and on which of the row's lines, where a narrow medium breaks it.
struct key_entry {
    double mark;
    double name;
    const char* words;
    int line = 0;
};

// The key's marks: the start, the end, the final heading and the turn on
// the spot.
using key_row = std::array<key_entry, 4>;

struct medium {
    // How wide the drawing is, and how tall it grows at most, before
    // insets beside it and the legend under it.
    double drawing_width;
    double tallest_drawing;
    // How wide the page is that the legend's rows are broken to, and the
    // widest the legend may grow with a wider drawing.
    double page_width;
    double legend_width;
    // An inset's frame; none where its width is 0.
    double inset_width;
    double inset_height;
    // A line is seen in the main view where it draws a stretch this long,
    // clear of the marks at its ends, and spans this much, else an inset
    // enlarges it; one a view draws spanning less than the least is too
    // small to see there.
    double seen_length;
    double seen_span;
    double least_seen;
    // How close a line runs to an earlier one when it is taken to drive
    // over it, and how far a step aside moves it then: across a run that
    // goes across the page, and beside one that goes up it.
    double retraced;
    double side_step;
    double side_step_up;
    // How wide words are drawn, and how far they reach above and below
    // their baseline.  Widths add up exactly: words written one after
    // another are as wide as their widths together, to the last bit.
    double (*words_width)(std::string_view words);
    double words_above;
    double words_below;
    // How far below a number's centre its digit's baseline stands, so
    // that the digit sits in the middle of its disc.
    double digit_drop;
    // How far above a scale bar its words' baseline stands.
    double bar_words_rise;
    // An inset's strip along its foot, and how far above the foot its
    // scale bar and its name's baseline stand.
    double inset_strip;
    double inset_bar_above_foot;
    double inset_name_above_foot;
    // How far apart two insets' frames stand at the least: in cells, more
    // than two cells' width, so that no two frames share a cell.
    double frames_apart;
    // How far the side of a frame or locator, as drawn, reaches past its
    // line: in cells, a cell either side, as a side is drawn in the cell
    // its line falls in and words in the cell nearest their box.
    double frame_side;
    // The marks: a line's number's disc, the start ring and the end dot in
    // the drawing and its key, and smaller in an inset.
    double number_radius;
    double start_ring_radius;
    double start_ring_width;
    double end_dot_radius;
    double inset_ring_radius;
    double inset_ring_width;
    double inset_dot_radius;
    // How far each pair of kinds keeps its boxes apart, beyond what each
    // box holds round its ink, and a leader from anything else.
    clearance_table clearances;
    double leader_clearance;
    // How far words and numbers may stand from what they name with no
    // leader, and the heading arrow's tail from the end; how long a
    // leader may run.
    double beside;
    double longest_leader;
    key_row key;
};

#endif
