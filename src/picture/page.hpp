// The page: the scene written as one standalone SVG document, reading
// the scene and nothing else.
#ifndef MOTION_PLAN_PAGE_HPP
#define MOTION_PLAN_PAGE_HPP

#include "scene.hpp"

#include <string>

// The document of a scene; where the scene plays, animated: the robot in
// every view, the clock and the legend's pointer.
std::string page_svg(const scene& s);

#endif
