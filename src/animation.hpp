// The animation: when each plan line plays, and the markup, in SVG's own
// animation elements, that drives the robot along the drawn path, runs the
// clock and points at the legend's line.
#ifndef MOTION_PLAN_ANIMATION_HPP
#define MOTION_PLAN_ANIMATION_HPP

#include "plan.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The playing time when none is asked for, in seconds.
inline constexpr double default_playing_seconds = 12;

// The playing time an --animate value asks for: a finite number of seconds
// above 0, or nothing when the text is not one.
std::optional<double> playing_seconds(std::string_view text);

// When each line of the plan plays, in seconds from the start of play.
// Lines that move or turn play for at least a second each; the rest of the
// time goes in proportion to the lines' durations, as magnitudes, or all
// of it when there is too little for that.
struct timetable {
    std::array<double, 5> begin;
    std::array<double, 5> length;
};

timetable schedule(const motion_plan_lines& plan, double seconds);

// A pose on the picture, heading in radians counter-clockwise as seen, so
// with the picture's y pointing down.
struct screen_pose {
    double x;
    double y;
    double heading;
};

// One plan line in one view of the picture: whether the view shows it, the
// path data that draws it there (empty for a line that does not move), and
// the robot's pose in the view where the line starts.
struct line_in_view {
    bool shown;
    std::string data;
    screen_pose start;
};

using view_lines = std::array<line_in_view, 5>;

// The clock that starts play and starts it again after each hold at the
// end; every other animation keeps time by it, so it comes first.
std::string play_clock(double seconds);

// The robot of one view while the plan plays, hidden otherwise: it drives
// each line the view draws along that line's own path data, turns on the
// spot, waits where the plan waits, and hides while a line plays that the
// view does not draw.
std::string moving_robot(const view_lines& lines, const motion_plan_lines& plan,
                         const timetable& times);

// The robot at the end pose, hidden while the plan plays: what a renderer
// that ignores animation shows, and what the hold at the end shows.
std::string still_robot(screen_pose end, const timetable& times);

// The plan's own time, to three significant digits, at (x, y): a text for
// each tick of play, shown in turn, at least ten to a line; the whole
// plan's time when not playing.
std::string plan_clock(double x, double y, const motion_plan_lines& plan, const timetable& times);

// A marker beside the legend's row of the line being driven; rows holds
// the row's middle for each line, x the marker's place left of them.
std::string legend_pointer(double x, const std::array<double, 5>& rows, const timetable& times);

#endif
