// The words on the drawing that name its marks: the start and the end,
// and the angles of turns too small to draw to scale, each near its mark
// or tied to it by a leader, clear of what is already there.
#ifndef MOTION_PLAN_LABELS_HPP
#define MOTION_PLAN_LABELS_HPP

#include "scene.hpp"
#include "taken.hpp"

#include <string>

// How far round a spot the marks there reach: its own radius, the glyphs
// round it, and the locator that frames it.
double reach_round(const scene& s, point spot, double own);

// A label for a mark: near it where there is room, else below the drawing.
void label_mark(scene& s, taken& t, point mark, double mark_radius, double preferred,
                std::string words);

// The labels of the start and the end, behind the robot, out of the way
// of its heading arrow; one for both where they lie close.
void place_end_labels(scene& s, taken& t);

#endif
