// Trimming a laid-out drawing: moved so that what it draws stands an
// edge's width from the top and the left, and its size brought in to it.
#ifndef MOTION_PLAN_TRIM_HPP
#define MOTION_PLAN_TRIM_HPP

#include "scene.hpp"
#include "screen.hpp"

struct taken;

// The box round what the main view draws, the locators on it included,
// and the words, numbers, arrow and bar placed on it so far.
box main_drawn_box(const scene& s);

// The box round everything the drawing holds: strokes, marks, words,
// numbers, insets and the scale bar.
box drawn_box(const scene& s);

// Where the insets above what the main view draws all stand wholly above
// it with a band wider than widest empty between, those insets moved
// down towards leaving it so wide, their ties' far ends with them, their
// locators on the path where they were: as far as no moved tie runs into
// what was placed clear of it, or newly along a line of t's, over a
// glyph or across another tie, 4 pixels less at a time.
void close_band_above(scene& s, const taken& t, double widest);

// Where insets, or the scale bar, stand wholly right of all else with a
// band wider than widest empty between, those moved left towards leaving
// it so wide, in the same way.
void close_band_beside(scene& s, const taken& t, double widest);

// Where insets, or the scale bar, stand wholly below all else with a band
// wider than widest empty between, those moved up towards leaving it so
// wide, in the same way.
void close_band_below(scene& s, const taken& t, double widest);

// A view's strokes and where its robot turns moved up and left by so
// many pixels: a view drawn once, moved as the path moves in its drawing.
void move_lines(std::vector<line_stroke>& strokes, per_line<robot_leg>& robot, point by);

// An inset moved up and left by so many pixels, its tie's far end with
// it; its locator stays on the path it frames.
void move_inset(panel& v, point by);

// Every place in the scene moved up and left by so many pixels: back
// where they are negative.
void move_by(scene& s, point by);

#endif
