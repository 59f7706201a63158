// The path's geometry: where each plan line takes the robot, and the box
// that the whole path fits in.
#include "geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// sin(x)/x, which tends to 1 as x does.
double sinc(double x)
{
    return std::fabs(x) < 1e-8 ? 1 - x * x / 6 : std::sin(x) / x;
}

// Where a motion of signed length and turn angle takes from, along the
// chord of its arc.
place along_chord(const place& from, double heading, double length, double angle)
{
    const double chord = length * sinc(angle / 2);
    return {from.x + chord * std::cos(heading + angle / 2),
            from.y + chord * std::sin(heading + angle / 2)};
}

} // namespace

bool moves(const plan_segment& motion)
{
    return motion.speed != 0 && motion.duration != 0;
}

double run_length(const plan_segment& motion)
{
    return motion.speed * motion.duration;
}

double sweep(const plan_segment& motion)
{
    return motion.turn_rate * motion.duration;
}

double normal_heading(double heading)
{
    // sin and cos reduce the angle exactly, however large it is.
    return std::atan2(std::sin(heading), std::cos(heading));
}

place arc_centre(const pose& from, const plan_segment& motion)
{
    // The radius as length over angle: finite wherever the path is.
    const double radius = run_length(motion) / sweep(motion);
    return {from.x - radius * std::sin(from.heading), from.y + radius * std::cos(from.heading)};
}

pose drive(const pose& from, const plan_segment& motion)
{
    const double angle = sweep(motion);
    const double heading = from.heading + angle;
    if (!moves(motion))
        return {from.x, from.y, heading};
    const place to = along_chord({from.x, from.y}, from.heading, run_length(motion), angle);
    return {to.x, to.y, heading};
}

place point_at(const pose& from, const plan_segment& motion, double angle)
{
    const double whole = sweep(motion);
    const double length = whole == 0 ? run_length(motion) : run_length(motion) * (angle / whole);
    return along_chord({from.x, from.y}, normal_heading(from.heading), length, angle);
}

std::vector<place> arc_pieces(const pose& from, const plan_segment& motion)
{
    const double whole = sweep(motion);
    const double sign = whole < 0 ? -1 : 1;
    std::vector<place> points = {{from.x, from.y}};
    double rest = whole;
    if (std::fabs(whole) >= 2 * pi) {
        const place centre = arc_centre(from, motion);
        points.push_back({centre.x + (centre.x - from.x), centre.y + (centre.y - from.y)});
        points.push_back({from.x, from.y});
        rest = std::fmod(whole, 2 * pi);
    }
    if (std::fabs(rest) > pi)
        points.push_back(point_at(from, motion, sign * pi));
    const pose end = drive(from, motion);
    points.push_back({end.x, end.y});
    return points;
}

extent extent_of(const pose& start)
{
    return {start.x, start.y, start.x, start.y};
}

void include(extent& box, place p)
{
    // Comparisons that let a not-a-number through, so that is_finite sees it.
    box.min_x = p.x < box.min_x || std::isnan(p.x) ? p.x : box.min_x;
    box.min_y = p.y < box.min_y || std::isnan(p.y) ? p.y : box.min_y;
    box.max_x = p.x > box.max_x || std::isnan(p.x) ? p.x : box.max_x;
    box.max_y = p.y > box.max_y || std::isnan(p.y) ? p.y : box.max_y;
}

void widen_for(extent& box, const pose& from, const plan_segment& motion)
{
    const pose to = drive(from, motion);
    include(box, {to.x, to.y});
    const double whole = sweep(motion);
    // An arc bulges past its ends by at most length times angle over 8: for
    // a smaller angle than this, never by a visible part of its length.
    if (!moves(motion) || std::fabs(whole) < 1e-6)
        return;
    // It bulges furthest where it heads due east, north, west or south.
    const double quarter = pi / 2;
    const double heading = normal_heading(from.heading);
    const double reach = std::clamp(whole, -2 * pi, 2 * pi);
    const double first = std::ceil((heading + std::min(0.0, reach)) / quarter);
    const double last = std::floor((heading + std::max(0.0, reach)) / quarter);
    for (double k = first; k <= last; ++k) // NOLINT(cert-flp30-c): whole numbers, at most 9
        include(box, point_at(from, motion, k * quarter - heading));
}

bool is_finite(const extent& box)
{
    return std::isfinite(box.max_x - box.min_x) && std::isfinite(box.max_y - box.min_y);
}
