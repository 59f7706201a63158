#ifndef MOTION_PLAN_PATH_HPP
#define MOTION_PLAN_PATH_HPP

#include "plan.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A whole plan as motion_plan prints it: four motions and the all-zero end.
using motion_plan_lines = std::array<plan_segment, 5>;

// The plan read from text, or why the text is not a plan that can be drawn
// ("line 2: expected 3 numbers, found 2"); error is empty on success.
struct plan_reading {
    motion_plan_lines plan;
    std::string error;
};

// Accepts the five plan lines alone or motion_plan's whole output, whose
// prompts and closing message are skipped.
plan_reading read_plan(std::string_view text);

// Where the robot is and which way it faces, in radians counter-clockwise
// from +x.
struct pose {
    double x;
    double y;
    double heading;
};

struct place {
    double x;
    double y;
};

// Whether the robot leaves its spot: otherwise it at most turns on it.
bool moves(const plan_segment& motion);

// The centre of the circle that a moving motion with a turn runs along.
place arc_centre(const pose& from, const plan_segment& motion);

// Where one motion takes the robot, in closed form.
pose drive(const pose& from, const plan_segment& motion);

// The smallest box holding everything a path passes through.
struct extent {
    double min_x;
    double min_y;
    double max_x;
    double max_y;
};

extent extent_of(const pose& start);
void widen_for(extent& box, const pose& from, const plan_segment& motion);

// The populations that the printed values of a plan can have come from.
// fits is 0 when the plan does not have motion_plan's shape, 1 when the
// digits pin the population down, and more when they cannot tell which.
struct population_reading {
    std::int64_t fits;
    std::int32_t lowest;
    std::int32_t highest;
};

population_reading read_population(const motion_plan_lines& plan);

#endif
