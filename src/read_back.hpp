// The population read-back: the inverse of the plan's encoding, from the
// printed digits of a plan back to the populations that fit them.
#ifndef MOTION_PLAN_READ_BACK_HPP
#define MOTION_PLAN_READ_BACK_HPP

#include "plan.hpp"

#include <cstdint>
#include <vector>

// Every population whose plan, printed with six decimals, could be this one,
// in ascending order: none when the plan does not have motion_plan's shape,
// one when the digits pin the population down, and more when they cannot
// tell which.
std::vector<std::int32_t> read_population(const motion_plan_lines& plan);

#endif
