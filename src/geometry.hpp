// The path's geometry: the poses a plan takes the robot through, the
// circles its arcs run along, and the box the whole path fits in.
#ifndef MOTION_PLAN_GEOMETRY_HPP
#define MOTION_PLAN_GEOMETRY_HPP

#include "plan.hpp"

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

#endif
