// The path's geometry: where each plan line takes the robot, the box that
// the whole path fits in, and the plan traced once for drawing.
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

// The same direction as angle, reduced only when it lies outside -pi to
// pi, so that an angle already in range keeps every bit.
double reduced(double angle)
{
    return std::fabs(angle) <= pi ? angle : normal_heading(angle);
}

// A heading turned through an angle of any size.  Each is reduced before
// they are added: 1e20 + 1.5 is 1e20, and the 1.5 would be lost.
double turned(double heading, double angle)
{
    return reduced(reduced(heading) + reduced(angle));
}

// Where a motion of signed length and turn angle takes from, along the
// chord of its arc.
place along_chord(const place& from, double heading, double length, double angle)
{
    const double chord = length * sinc(angle / 2);
    const double direction = turned(heading, angle / 2);
    return {from.x + chord * std::cos(direction), from.y + chord * std::sin(direction)};
}

// The centre of the circle that a moving motion with a turn runs along;
// finite for any turn of at least a half turn.
place arc_centre(const pose& from, const plan_segment& motion)
{
    // The radius as length over angle: finite wherever the path is.
    const double radius = run_length(motion) / sweep(motion);
    return {from.x - radius * std::sin(from.heading), from.y + radius * std::cos(from.heading)};
}

// Where the robot is once a moving motion has turned through angle, of
// the same sign as the motion's own turn and no larger.
place point_at(const pose& from, const plan_segment& motion, double angle)
{
    const double whole = sweep(motion);
    const double length = whole == 0 ? run_length(motion) : run_length(motion) * (angle / whole);
    return along_chord({from.x, from.y}, normal_heading(from.heading), length, angle);
}

std::vector<place> pieces_of(const pose& from, const plan_segment& motion)
{
    if (!moves(motion))
        return {};
    if (sweep(motion) == 0) {
        const pose to = drive(from, motion);
        return {{from.x, from.y}, {to.x, to.y}};
    }
    return arc_pieces(from, motion);
}

// Places along a moving line, one every 1/48 of a turn, for as much of it
// as shows: a whole turn at most, since more runs round the same circle.
std::vector<place> outline_of(const pose& from, const plan_segment& motion)
{
    if (!moves(motion))
        return {};
    const double whole = sweep(motion);
    if (std::fabs(whole) < 1e-6)
        return pieces_of(from, motion);
    const double shown = std::clamp(whole, -two_pi, two_pi);
    const int count = 1 + static_cast<int>(std::ceil(std::fabs(shown) / (pi / 24)));
    std::vector<place> points;
    for (int i = 0; i <= count; ++i)
        points.push_back(i == 0 ? place{from.x, from.y}
                                : point_at(from, motion, shown * i / count));
    return points;
}

} // namespace

double normal_heading(double heading)
{
    // sin and cos reduce the angle exactly, however large it is.
    return std::atan2(std::sin(heading), std::cos(heading));
}

pose drive(const pose& from, const plan_segment& motion)
{
    const double angle = sweep(motion);
    const double heading = turned(from.heading, angle);
    if (!moves(motion))
        return {from.x, from.y, heading};
    const place to = along_chord({from.x, from.y}, from.heading, run_length(motion), angle);
    return {to.x, to.y, heading};
}

std::vector<place> arc_pieces(const pose& from, const plan_segment& motion)
{
    const double whole = sweep(motion);
    const double sign = whole < 0 ? -1 : 1;
    std::vector<place> points = {{from.x, from.y}};
    double rest = whole;
    if (std::fabs(whole) >= two_pi) {
        const place centre = arc_centre(from, motion);
        points.push_back({centre.x + (centre.x - from.x), centre.y + (centre.y - from.y)});
        points.push_back({from.x, from.y});
        rest = std::fmod(whole, two_pi);
    }
    if (std::fabs(rest) > pi)
        points.push_back(point_at(from, motion, sign * pi));
    const pose end = drive(from, motion);
    points.push_back({end.x, end.y});
    return points;
}

std::vector<pose> piece_poses(const pose& from, const plan_segment& motion)
{
    if (!moves(motion))
        return {};
    const double whole = sweep(motion);
    if (whole == 0)
        return {from, drive(from, motion)};
    // The headings where arc_pieces puts its places: the far side of each
    // whole turn, its start again, half a turn on, and the end.
    const double sign = whole < 0 ? -1 : 1;
    const std::vector<place> places = arc_pieces(from, motion);
    std::vector<double> angles = {0};
    if (std::fabs(whole) >= two_pi) {
        angles.push_back(sign * pi);
        angles.push_back(0);
    }
    if (std::fabs(std::fmod(whole, two_pi)) > pi)
        angles.push_back(sign * pi);
    std::vector<pose> found;
    for (std::size_t k = 0; k + 1 < places.size(); ++k)
        found.push_back({places[k].x, places[k].y, turned(from.heading, angles[k])});
    found.push_back(drive(from, motion));
    return found;
}

pose drive_back(const pose& to, const plan_segment& motion)
{
    return drive(to, {motion.speed, motion.turn_rate, -motion.duration});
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
    const double reach = std::clamp(whole, -two_pi, two_pi);
    const double first = std::ceil((heading + std::min(0.0, reach)) / quarter);
    const double last = std::floor((heading + std::max(0.0, reach)) / quarter);
    for (double k = first; k <= last; ++k) // NOLINT(cert-flp30-c): whole numbers, at most 9
        include(box, point_at(from, motion, k * quarter - heading));
}

bool is_finite(const extent& box)
{
    return std::isfinite(box.max_x - box.min_x) && std::isfinite(box.max_y - box.min_y);
}

std::optional<traced_plan> trace(const motion_plan_lines& plan)
{
    traced_plan traced{};
    traced.world = extent_of(traced.poses[0]);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const pose& from = traced.poses[i];
        traced.extents[i] = extent_of(from);
        widen_for(traced.extents[i], from, plan[i]);
        widen_for(traced.world, from, plan[i]);
        traced.pieces[i] = pieces_of(from, plan[i]);
        traced.outlines[i] = outline_of(from, plan[i]);
        for (const place& p : traced.pieces[i])
            include(traced.world, p);
        traced.poses[i + 1] = drive(from, plan[i]);
        if (!std::isfinite(traced.poses[i + 1].heading) || !is_finite(traced.world))
            return std::nullopt;
    }
    return traced;
}
