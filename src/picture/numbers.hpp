// The lines' numbers on the drawing: which view holds each, and where in
// it the number stands, clear of what is already there.
#ifndef MOTION_PLAN_NUMBERS_HPP
#define MOTION_PLAN_NUMBERS_HPP

#include "inset.hpp"
#include "plan.hpp"
#include "scene.hpp"
#include "taken.hpp"

#include <cstddef>

// The lines whose numbers a view holds: an inset those it enlarges that
// no inset before it does, the main view the rest that move or turn; no
// view a line too small to draw.
per_line<bool> numbered_in(std::size_t view, const inset_plan& insets,
                           const motion_plan_lines& plan);

// The numbers of the lines a view is home to, each taken once placed.
void place_numbers(scene_view& v, const per_line<bool>& home, taken& t);

#endif
