// The animation: when each plan line plays, and the markup, in SVG's own
// animation elements, that drives a robot along the strokes each view
// draws, runs the clock and points at the legend's line.
#ifndef MOTION_PLAN_ANIMATION_HPP
#define MOTION_PLAN_ANIMATION_HPP

#include "plan.hpp"
#include "scene.hpp"
#include "screen.hpp"

#include <array>
#include <string>
#include <string_view>

// The playing time when none is asked for, and the shortest and longest
// that a picture plays, in seconds: long enough for each line to be seen,
// and short enough that every time written keeps a ten-thousandth of a
// second within nine significant digits.
inline constexpr double default_playing_seconds = 12;
inline constexpr double least_playing_seconds = 0.5;
inline constexpr double most_playing_seconds = 86400;

// When each line of the plan plays, in seconds from the start of play.
// Lines that move or turn play for at least a second each; the rest of the
// time goes in proportion to the lines' durations, as magnitudes.  With
// too little time for that, half of it is shared equally among the lines
// that move or turn and half in proportion.
struct timetable {
    per_line<double> begin;
    per_line<double> length;
};

timetable schedule(const motion_plan_lines& plan, double seconds);

// The clock that starts play and starts it again after each hold at the
// end; every other animation keeps time by it.
void play_clock(std::string& out, double seconds);

// The robot of one view, inside the view's clip when it is an inset.  While
// the plan plays, a moving robot drives the strokes of each line's leg,
// turns on the spot and waits where the plan waits, and hides while a
// line plays that the view does not show.  A still robot stands at the
// end pose when play does not hide it: what a renderer that ignores
// animation shows, and what the hold at the end shows.
void view_robot(std::string& out, const scene_view& v, const timetable& times);

// The plan's own time, to three significant digits, at a place, in one
// group: "Plan time:", then a time for each tick of play, shown in turn,
// at least ten to a line; the whole plan's time when not playing.
void plan_clock(std::string& out, point at, const motion_plan_lines& plan, const timetable& times);

// A pointer at the legend's row of the line being driven; rows holds each
// line's row middle, x the pointer's tip, left of them.
void legend_pointer(std::string& out, double x, const per_line<double>& rows,
                    const timetable& times);

#endif
