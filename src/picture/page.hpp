// The page: the scene written as one standalone SVG document, reading
// only the scene and the plan's own durations for the clock.
#ifndef MOTION_PLAN_PAGE_HPP
#define MOTION_PLAN_PAGE_HPP

#include "plan.hpp"
#include "scene.hpp"

#include <optional>
#include <string>

// The document of a scene; with playing seconds, animated: the robot in
// every view, the clock and the legend's pointer.
std::string page_svg(const scene& s, const motion_plan_lines& plan,
                     std::optional<double> playing = std::nullopt);

#endif
