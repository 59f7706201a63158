// The picture's colours and the size of its words, for the layout that
// decides what each item looks like and the markup that writes it.
#ifndef MOTION_PLAN_PALETTE_HPP
#define MOTION_PLAN_PALETTE_HPP

#include "plan.hpp"

// Each plan line's colour, in the plan's order: Okabe and Ito's blue,
// vermillion, bluish green and reddish purple, which stay apart from one
// another and from black for the common colour-vision deficiencies too,
// each at 3:1 or more against the white page.  The end line never draws.
inline constexpr per_line<const char*> colours = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                  "#555555"};

// The marks and the words.
inline constexpr const char* ink = "#000";
// Frames, locators and leaders: there, but quieter than what they point at.
inline constexpr const char* grey = "#888";
// The robot, and the legend's pointer at the line it drives.
inline constexpr const char* robot_colour = "#ff7f0e";

// The size of the picture's words, in pixels.
inline constexpr double font_size = 14;

#endif
