// The plan's arithmetic and its text: what motion_plan prints.
#ifndef MOTION_PLAN_PLAN_HPP
#define MOTION_PLAN_PLAN_HPP

#include <array>
#include <cstdint>
#include <string>

// One line of the plan: drive at speed while the heading changes at
// turn_rate, for duration.
struct plan_segment {
    double speed;
    double turn_rate;
    double duration;
};

// The radius of both arcs: the population's cube root, plus one.
double arc_radius(std::int32_t population);

// The two arcs and the straight run that write population into the path.
std::array<plan_segment, 3> build_plan(double speed_limit, std::int32_t population);

// The five plan lines, each ending in a newline: the three segments, then
// the fixed turn on the spot and the all-zero end line.
std::string format_plan(const std::array<plan_segment, 3>& segments);

#endif
