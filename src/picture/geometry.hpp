// The path's geometry: the poses a plan takes the robot through, the
// circles its arcs run along, the box the whole path fits in, and the
// plan traced once, line by line, for everything that draws it.
#ifndef MOTION_PLAN_GEOMETRY_HPP
#define MOTION_PLAN_GEOMETRY_HPP

#include "plan.hpp"

#include <array>
#include <optional>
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

// The same direction as heading, between -pi and pi.
double normal_heading(double heading);

// Where one motion takes the robot, in closed form, its heading between
// -pi and pi.  The chord is taken as length times sin(a/2)/(a/2), so a turn
// too slight to see stays as finite as the straight run it tends to.
pose drive(const pose& from, const plan_segment& motion);

// The places that split a moving motion's path into pieces of at most a
// half turn, from start to end: whole turns as one full circle through
// the opposite point, then the rest of the angle.
std::vector<place> arc_pieces(const pose& from, const plan_segment& motion);

// The poses at the ends of a moving motion's pieces, from start to end,
// each heading as the robot faces there: a straight run's two ends, or an
// arc's pieces of at most a half turn.
std::vector<pose> piece_poses(const pose& from, const plan_segment& motion);

// Where the robot stood before a motion that ended at `to`.
pose drive_back(const pose& to, const plan_segment& motion);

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

// The plan as driven: the pose before each line and after the last, the
// places that split each moving line into pieces of at most a half turn
// (none for a line that stays on its spot), places close enough together
// along each to stand for it as a chain of chords, each line's own box,
// bulges included, and the box of the whole path.
struct traced_plan {
    std::array<pose, 6> poses;
    per_line<std::vector<place>> pieces;
    per_line<std::vector<place>> outlines;
    per_line<extent> extents;
    extent world;
};

// The plan traced from the origin heading along +x, or nothing when some
// place on the way is out of the range of doubles.
std::optional<traced_plan> trace(const motion_plan_lines& plan);

#endif
