// Trimming a laid-out drawing: moved so that what it draws stands an
// edge's width from the top and the left, and its size brought in to it.
#ifndef MOTION_PLAN_TRIM_HPP
#define MOTION_PLAN_TRIM_HPP

#include "scene.hpp"
#include "screen.hpp"

// The box round everything the drawing holds: strokes, marks, words,
// numbers, insets and the scale bar.
box drawn_box(const scene& s);

// Every place in the scene moved up and left by so many pixels: back
// where they are negative.
void move_by(scene& s, point by);

#endif
