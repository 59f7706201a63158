// The path's geometry: where each plan line takes the robot, and the box
// that the whole path fits in.
#include "geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

bool moves(const plan_segment& motion)
{
    return motion.speed != 0 && motion.duration != 0;
}

place arc_centre(const pose& from, const plan_segment& motion)
{
    // Negative when the centre lies to the right of the robot.
    const double radius = motion.speed / motion.turn_rate;
    return {from.x - radius * std::sin(from.heading), from.y + radius * std::cos(from.heading)};
}

pose drive(const pose& from, const plan_segment& motion)
{
    const double heading = from.heading + motion.turn_rate * motion.duration;
    if (!moves(motion))
        return {from.x, from.y, heading};
    if (motion.turn_rate == 0) {
        const double length = motion.speed * motion.duration;
        return {from.x + length * std::cos(heading), from.y + length * std::sin(heading), heading};
    }
    // Negative when the centre lies to the right of the robot.
    const double radius = motion.speed / motion.turn_rate;
    return {from.x + radius * (std::sin(heading) - std::sin(from.heading)),
            from.y - radius * (std::cos(heading) - std::cos(from.heading)), heading};
}

extent extent_of(const pose& start)
{
    return {start.x, start.y, start.x, start.y};
}

namespace {

void include(extent& box, double x, double y)
{
    box.min_x = std::min(box.min_x, x);
    box.min_y = std::min(box.min_y, y);
    box.max_x = std::max(box.max_x, x);
    box.max_y = std::max(box.max_y, y);
}

} // namespace

void widen_for(extent& box, const pose& from, const plan_segment& motion)
{
    const pose to = drive(from, motion);
    include(box, to.x, to.y);
    if (!moves(motion) || motion.turn_rate == 0)
        return;
    // An arc can bulge past its ends: wherever it crosses due east, north,
    // west or south of its centre.
    const place centre = arc_centre(from, motion);
    const double size = std::fabs(motion.speed / motion.turn_rate);
    const double quarter = std::numbers::pi / 2;
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    // A path that ran off to infinity has no bulge to add; the box already
    // says it cannot be drawn.
    if (!std::isfinite(start))
        return;
    const double sweep = motion.turn_rate * motion.duration;
    const bool whole_turn = std::fabs(sweep) >= 2 * std::numbers::pi;
    const auto first =
        static_cast<int>(whole_turn ? 0 : std::ceil(std::min(start, start + sweep) / quarter));
    const auto last =
        static_cast<int>(whole_turn ? 3 : std::floor(std::max(start, start + sweep) / quarter));
    for (int k = first; k <= last; ++k) {
        const double direction = k * quarter;
        include(box, centre.x + size * std::round(std::cos(direction)),
                centre.y + size * std::round(std::sin(direction)));
    }
}
