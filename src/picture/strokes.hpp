// A view's strokes: each plan line as the page shows it, drawn as its
// parallel curve where it drives over an earlier line, joined by thin
// connectors to where it meets its neighbours, and what the robot drives
// while each line plays.
#ifndef MOTION_PLAN_STROKES_HPP
#define MOTION_PLAN_STROKES_HPP

#include "geometry.hpp"
#include "medium.hpp"
#include "scene.hpp"
#include "screen.hpp"

#include <array>
#include <vector>

// The stretch of a line, in pixels, that must show clear of what is drawn
// after it for the line to be seen: a later line leaves it, else the line
// is enlarged in an inset.
inline constexpr double seen_stretch = 24;

// How much of a line a view draws: all of it, the stretch of it next to
// where it starts or ends (a neighbour of lines it draws whole), or none.
enum class line_part { none, whole, start, end, start_and_end };

// Where the view's lines run: the pose before each line and after the
// last, in the view's own world, and how much of each it draws.
struct lines_to_draw {
    projection shown;
    std::array<pose, 6> poses;
    per_line<line_part> parts;
};

// The strokes of a view's lines, in the plan's order, and what the robot
// does there while each line plays; area is where the view draws, for
// the turns on the spot that it shows.
struct lines_drawn {
    std::vector<line_stroke> strokes;
    per_line<robot_leg> robot;
};

// What the robot does for a line in a view, before its strokes are
// drawn: a turn on the spot is shown where its spot lies in the area.
robot_leg leg_from(const projection& v, const pose& from, const plan_segment& motion,
                   const box& area);

lines_drawn draw_lines(const lines_to_draw& lines, const motion_plan_lines& plan, const box& area,
                       const medium& m);

// For each line, whether some stretch of its strokes, seen_stretch long,
// shows clear: no later stroke runs over or crosses it, no mark's box
// covers it and none of the chains of points drawn over it (glyphs, ties,
// outlines) comes near.
per_line<bool> seen_clear(const std::vector<line_stroke>& strokes, const std::vector<box>& marks,
                          const medium& m, const std::vector<std::vector<point>>& chains = {});
// The strokes of the lines asked, a pixel at a time: at each step whether
// what is drawn over it, as seen_clear finds, leaves it clear.  So that
// whether one more box would hide a line is asked without walking again.
struct clear_step {
    point at;
    double length;
    bool clear;
};

struct walked_stroke {
    std::size_t line;
    std::vector<clear_step> steps;
};

std::vector<walked_stroke> walk_clear(const std::vector<line_stroke>& strokes,
                                      const std::vector<box>& marks, const medium& m,
                                      const std::vector<std::vector<point>>& chains,
                                      const per_line<bool>& asked);

// The lines a view enlarges, walked as walk_clear walks them, round the
// marks' boxes given, all that lies outside the view, as an inset's frame
// clips it, and the chains given.
std::vector<walked_stroke> walk_enlarged(const panel& v, std::vector<box> marks,
                                         const std::vector<std::vector<point>>& chains,
                                         const medium& m);

// Whether a walked line shows clear for seen_stretch, a box laid over it.
bool seen_beside(const std::vector<walked_stroke>& walked, std::size_t line, const box& over);

// Points along a stroke at most spacing pixels apart, its ends included.
std::vector<point> stroke_points(const stroke& s, double spacing);

// The length of a stroke on the page.
double stroke_length(const stroke& s);

#endif
