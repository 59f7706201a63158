// When each line of a plan plays, and what the clock shows as it does:
// the decisions of play, made once, which the scene carries to the markup.
#ifndef MOTION_PLAN_PLAY_HPP
#define MOTION_PLAN_PLAY_HPP

#include "plan.hpp"
#include "scene.hpp"

// The playing time when none is asked for, and the shortest and longest
// that a picture plays, in seconds: long enough for each line to be seen,
// and short enough that every time written keeps a ten-thousandth of a
// second within nine significant digits.
inline constexpr double default_playing_seconds = 12;
inline constexpr double least_playing_seconds = 0.5;
inline constexpr double most_playing_seconds = 86400;

// Times of play are written on a grid of a ten-thousandth of a second:
// at most nine significant digits for the longest playing time, and finer
// than the shortest window that a line or a tick of the clock gets.  A
// time of play on the grid, so that windows which meet print as meeting,
// and a window too short to print is none.
double on_grid(double seconds);

// When each line of the plan plays, in seconds from the start of play.
// Lines that move or turn play for at least a second each; the rest of the
// time goes in proportion to the lines' durations, as magnitudes.  With
// too little time for that, half of it is shared equally among the lines
// that move or turn and half in proportion.
timetable schedule(const motion_plan_lines& plan, double seconds);

// The whole of play for so many seconds: when each line plays, and the
// clock's ticks and whole time.
play_times play_of(const motion_plan_lines& plan, double seconds);

#endif
