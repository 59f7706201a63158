// The animation: the markup, in SVG's own animation elements, that drives
// a robot along the strokes each view draws, runs the clock and points at
// the legend's line, timed by the scene's play.
#ifndef MOTION_PLAN_ANIMATION_HPP
#define MOTION_PLAN_ANIMATION_HPP

#include "scene.hpp"
#include "screen.hpp"

#include <array>
#include <string>
#include <string_view>

// The clock that starts play and starts it again after each hold at the
// end; every other animation keeps time by it.
void play_clock(std::string& out, const play_times& play);

// The robot of one view, inside the view's clip when it is an inset.  While
// the plan plays, a moving robot drives the strokes of each line's leg,
// turns on the spot and waits where the plan waits, and hides while a
// line plays that the view does not show.  A still robot stands at the
// end pose when play does not hide it: what a renderer that ignores
// animation shows, and what the hold at the end shows.
void view_robot(std::string& out, const panel& v, const timetable& times);

// The plan's own time, in one group: its words at words_at, then at
// time_at the time of each tick of play, shown in turn; the whole plan's
// time when not playing.
void plan_clock(std::string& out, point words_at, point time_at, const play_times& play);

// A pointer at the legend's row of the line being driven; rows holds each
// line's row middle, x the pointer's tip, left of them.
void legend_pointer(std::string& out, double x, const per_line<double>& rows,
                    const timetable& times);

#endif
