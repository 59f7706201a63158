// The picture: the path a plan drives, drawn as a standalone SVG document.
#ifndef MOTION_PLAN_PICTURE_HPP
#define MOTION_PLAN_PICTURE_HPP

#include "plan.hpp"

#include <optional>
#include <string>

// A standalone SVG picture of a plan's path, or why it cannot be drawn;
// error is empty on success.
struct picture {
    std::string svg;
    std::string error;
};

// Draws the path from the origin, heading along +x, scaled to fit the view
// with y pointing up: each line in its own colour, dashed where it drives
// backwards, start and end marked, the final heading, a scale bar, an inset
// that enlarges lines too small to see at that scale, and a caption that
// says what each line does and which population the plan encodes.  With
// playing seconds, the picture is also an animation of the robot driving
// the plan, played for that long and again after a hold at the end.
picture draw_plan(const motion_plan_lines& plan, std::optional<double> playing = std::nullopt);

#endif
