// The scene: the picture as it is to be drawn, every stroke, mark and word
// at its final place on the page, in drawing order, and how it plays.  The
// layout and the timing of play decide it; the markup, the animation and
// the tests only read it.
#ifndef MOTION_PLAN_SCENE_HPP
#define MOTION_PLAN_SCENE_HPP

#include "medium.hpp"
#include "plan.hpp"
#include "screen.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One stretch of a stroke: straight to `to`, or, when radius is above 0,
// along a circle of that radius for at most a half turn, clockwise on the
// page or not.
struct stroke_piece {
    point to;
    double radius;
    bool clockwise;
};

struct stroke {
    point from;
    std::vector<stroke_piece> pieces;
};

// What a stroke of a plan line is in its view: the line itself, a thin
// connector from where it meets its neighbour to where it is drawn moved
// aside, or the part of a neighbour that an inset shows for context.
enum class stroke_role { line, connector, neighbour };

struct line_stroke {
    std::size_t line;
    stroke_role role;
    stroke path;
    const char* colour;
    double width;
    bool dashed;
    // How far the line is drawn to the robot's left of where it runs, in
    // pixels, outward on a tight arc; 0 where it is drawn where it runs.
    double offset;
};

// What the robot does in a view while one line plays: drives the strokes
// listed, in order, or stays at spot turning from one heading through an
// angle, or hides, where the view does not show the line.
struct robot_leg {
    bool shown;
    std::vector<std::size_t> strokes;
    bool backwards;
    point spot;
    // Radians counter-clockwise from the page's +x, y pointing up.
    double heading;
    double turn;
};

// A turn on the spot: an arrow round the spot from the heading it turns
// away from, through shown radians, inside a full circle for a turn of a
// turn or more.  Where the arrow cannot show the angle to scale, a label
// beside it says what it is.
struct turn_glyph {
    std::size_t line;
    point spot;
    double radius;
    double from_heading;
    double shown;
    bool whole_turns;
    const char* colour;
    box bounds;
};

// The radius of a glyph's arrow: round its spot, or, for a turn of a turn
// or more, 6 outside the full circle, so that the two read apart.
inline double arrow_radius(double radius, bool whole_turns)
{
    return whole_turns ? radius + 6 : radius;
}

// The start ring, grown where it would hide the end dot close by, so
// that it rings the dot.
struct ring_mark {
    point at;
    double radius;
    double width;
    bool grown;
};

struct dot_mark {
    point at;
    double radius;
};

// The strokes of the heading arrow, and of a turn glyph's arc.
inline constexpr double arrow_stroke = 2;
inline constexpr double glyph_stroke = 2.5;

// A straight line from a mark to the label or frame that stands away
// from it, dashed for an inset's locator.
struct leader {
    point from;
    point to;
    bool dashed;
};

// Words on the drawing, centred on at, with the leader that ties them to
// a mark they stand away from.
struct placed_label {
    point at;
    std::string words;
    box bounds;
    std::optional<leader> tie;
};

struct scale_mark {
    point left;
    double pixels;
    std::string words;
    box bounds;
    // Where its words stand, the middle of their baseline.
    point words_at;
};

struct heading_arrow {
    point from;
    point to;
    box bounds;
};

// A line's number on the drawing: a digit in a small disc ringed in the
// line's colour, beside what draws the line, or further off with a leader
// to it.
struct number_disc {
    std::size_t line;
    point at;
    double radius;
    // Where its digit stands, the middle of its baseline.
    point digit_at;
    const char* colour;
    std::optional<leader> tie;
    box bounds;
};

// An inset's frame: the view above its strip, with its name and scale
// bar, and the square round what it enlarges, tied to its nearest corner.
struct inset_frame {
    box frame;
    box view;
    box locator;
    leader tie;
    point name_at;
    scale_mark bar;
    std::string clip_id;
};

// One panel of the picture: the main view of the whole path, or an inset.
struct panel {
    // The area it draws in, for an inset the clip of its strokes.
    box area;
    double scale;
    std::optional<inset_frame> inset;
    // The lines an inset enlarges: those too small for the main view.
    per_line<bool> enlarges;
    std::vector<line_stroke> strokes;
    std::vector<turn_glyph> glyphs;
    std::optional<ring_mark> start;
    std::optional<dot_mark> end;
    // The numbers of the lines whose home this view is: the main view for
    // the lines seen there, else the inset that enlarges them.
    std::vector<number_disc> numbers;
    // The words that name its marks: in the main view the start, the end
    // and the angles its glyphs do not draw to scale, in an inset those
    // angles.
    std::vector<placed_label> labels;
    per_line<robot_leg> robot;
    // Where the robot rests at the end, when the view shows the end.
    std::optional<point> robot_end;
    double robot_end_heading;
};

// Where a mark of the key stands, its middle, and its name after it, on
// a line of the key's row counted from its first.
struct key_name {
    point mark;
    point at;
    const char* words;
    int line;
};

// The key to the marks, at the drawing's own sizes: the start ring, the
// end dot, the heading arrow and, where some view draws one, a turn on
// the spot, three quarters of a circle round its centre; then their names.
struct legend_key {
    ring_mark start;
    dot_mark end;
    point heading_from;
    point heading_to;
    std::optional<point> turn;
    double turn_radius;
    std::vector<key_name> names;
};

// One row of the legend: a swatch in a line's colour and dash, when it
// draws something, and words wrapped to the picture's width.
struct legend_row {
    std::optional<std::size_t> swatch;
    const char* colour;
    bool dashed;
    // Where the swatch's stroke starts, its left end, below the legend's
    // top; it runs swatch_length to the right.
    point swatch_at;
    // The key to the marks, drawn beside their names.
    std::optional<legend_key> key;
    std::vector<std::string> lines;
    // The baseline of its first line, below the legend's top.
    double baseline;
    double left;
};

// A swatch's length, and its width, a line's own.
inline constexpr double swatch_length = 22;
inline constexpr double swatch_width = 2.5;

// The height of one line of the legend, and the room under its last
// line's baseline: the 4 pixels its words reach below it, and the edge.
inline constexpr double legend_line = 22;
inline constexpr double legend_below = 4 + edge;
// The key's entries that a picture shows: the turn on the spot only where
// some view draws one.
inline std::span<const key_entry> key_shown(const medium& m, bool turns)
{
    return std::span(m.key).first(turns ? 4 : 3);
}

// How many lines the key's row takes.
inline int key_lines(const medium& m, bool turns)
{
    int lines = 1;
    for (const key_entry& entry : key_shown(m, turns))
        lines = std::max(lines, entry.line + 1);
    return lines;
}

// What an inset's foot calls it.
inline constexpr std::string_view inset_name = "detail";

// The words before the clock's time.
inline constexpr std::string_view clock_words = "Plan time:";

// When each line plays, in seconds from the start of play.
struct timetable {
    per_line<double> begin;
    per_line<double> length;
};

// A time the clock shows, from begin to end of play.
struct clock_tick {
    double begin;
    double end;
    std::string shown;
};

// The whole of play: how long it lasts, how long the end is held before
// it plays again, when each line plays, and what the clock shows, tick by
// tick and, when not playing, the whole plan's time.
struct play_times {
    double seconds;
    double hold;
    timetable times;
    std::vector<clock_tick> ticks;
    std::string whole_time;
};

struct scene {
    // The medium it is laid out for, whose sizes its marks are drawn at.
    medium measures;
    double width;
    double height;
    // Taller by a row when it plays, for the clock that stands there.
    double playing_height;
    // Where the clock's words stand, and its time beside them.
    point clock_at;
    point clock_time_at;
    // The main view first, then each inset, in drawing order.
    std::vector<panel> panels;
    heading_arrow arrow;
    std::optional<scale_mark> bar;
    double legend_top;
    // Where the pointer at the row of the line playing stands, left of
    // the swatches.
    double legend_pointer_x;
    std::vector<legend_row> legend;
    bool key_turns;
    // Where the picture plays, how.
    std::optional<play_times> play;
};

#endif
