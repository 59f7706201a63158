// The path's geometry: the poses a plan takes the robot through, the
// circles its arcs run along, and the box the whole path fits in.
#ifndef MOTION_PLAN_GEOMETRY_HPP
#define MOTION_PLAN_GEOMETRY_HPP

#include "plan.hpp"

#include <vector>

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

// The signed length a motion drives, negative when it drives backwards.
double run_length(const plan_segment& motion);

// The angle a motion turns through, counter-clockwise when positive.
double sweep(const plan_segment& motion);

// The same direction as heading, between -pi and pi.
double normal_heading(double heading);

// The centre of the circle that a moving motion with a turn runs along;
// finite for any turn of at least a half turn.
place arc_centre(const pose& from, const plan_segment& motion);

// Where one motion takes the robot, in closed form.  The chord is taken as
// length times sin(a/2)/(a/2), so a turn too slight to see stays as finite
// as the straight run it tends to.
pose drive(const pose& from, const plan_segment& motion);

// Where the robot is once a moving motion has turned through angle, of
// the same sign as the motion's own turn and no larger.
place point_at(const pose& from, const plan_segment& motion, double angle);

// The places that split a moving motion's path into pieces of at most a
// half turn, from start to end: whole turns as one full circle through
// the opposite point, then the rest of the angle.
std::vector<place> arc_pieces(const pose& from, const plan_segment& motion);

// The smallest box holding everything a path passes through.
struct extent {
    double min_x;
    double min_y;
    double max_x;
    double max_y;
};

extent extent_of(const pose& start);
void include(extent& box, place p);
void widen_for(extent& box, const pose& from, const plan_segment& motion);

// Whether every bound of the box and its size are finite numbers.
bool is_finite(const extent& box);

#endif
