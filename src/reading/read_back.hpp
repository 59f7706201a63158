// The population read-back: the inverse of the plan's encoding, from the
// printed digits of a plan back to the populations that fit them.
#ifndef MOTION_PLAN_READ_BACK_HPP
#define MOTION_PLAN_READ_BACK_HPP

#include "plan.hpp"

#include <cstdint>
#include <vector>

// A population fits a plan when some speed limit makes build_plan and
// format_plan print lines 1 to 3 exactly as the plan's lines 1 to 3 read
// with each field printed with six decimals ("%f"); speed_limit is one.
struct population_fit {
    std::int32_t population;
    double speed_limit;
};

// has_shape: lines 1 to 3 share one speed, line 3 runs straight and line 4
// is the fixed turn on the spot, as in every plan that encodes a
// population.  fitting: every population that fits, in ascending order;
// more than one when the printed digits cannot tell which.
struct population_reading {
    bool has_shape;
    std::vector<population_fit> fitting;
};

population_reading read_population(const motion_plan_lines& plan);

#endif
