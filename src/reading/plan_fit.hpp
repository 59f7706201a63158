// Whether a population fits a plan: a speed at which the encoder itself
// prints the plan's first three lines, found by bisection over the speeds.
#ifndef MOTION_PLAN_PLAN_FIT_HPP
#define MOTION_PLAN_PLAN_FIT_HPP

#include "plan.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The fields of a plan's first three lines, each printed with "%f" as the
// encoder prints it, so that a hand-typed 7.5 reads 7.500000.
using printed_lines = std::array<std::array<std::string, 3>, 3>;

printed_lines printed_fields(const motion_plan_lines& plan);

// The speed limits that print the speed field as given: one run of
// consecutive doubles on the side that the field's sign picks, held as the
// bit patterns of their magnitudes, from first up to but not including end.
struct speed_run {
    bool negative;
    std::uint64_t first;
    std::uint64_t end;
};

// The speed field's run does not depend on the population, so it is found
// once for all the populations tried.
speed_run speed_field_run(const printed_lines& target);

// A speed limit at which build_plan and format_plan print population's
// first three lines exactly as target, or none when no speed does.
std::optional<double> fitting_speed(const printed_lines& target, const speed_run& speeds,
                                    std::int32_t population);

#endif
