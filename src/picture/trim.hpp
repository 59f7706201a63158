// Trimming a laid-out drawing: the empty rows above what it draws cut
// away, and its size brought in to what it draws.
#ifndef MOTION_PLAN_TRIM_HPP
#define MOTION_PLAN_TRIM_HPP

#include "scene.hpp"
#include "screen.hpp"

// The box round everything the drawing holds: strokes, marks, words,
// numbers, insets and the scale bar.
box drawn_box(const scene& s);

// Every place in the scene moved up by rows pixels.
void move_up(scene& s, double rows);

#endif
