// The picture's layout: where every part of the picture goes, decided
// once from the traced plan, as the scene that everything after reads.
#ifndef MOTION_PLAN_LAYOUT_HPP
#define MOTION_PLAN_LAYOUT_HPP

#include "medium.hpp"
#include "plan.hpp"
#include "read_back.hpp"
#include "scene.hpp"

#include <optional>

// The scene of a plan's picture laid out for a medium, its legend saying
// which populations the reading found, or nothing when some place on the
// path is out of the range of doubles.
std::optional<scene> lay_out(const motion_plan_lines& plan, const population_reading& reading,
                             const medium& m);

#endif
