// The words on the drawing that name its marks: the start and the end,
// and the angles of turns too small to draw to scale, each near its mark
// or tied to it by a leader, or in a row below the drawing.
#ifndef MOTION_PLAN_LABELS_HPP
#define MOTION_PLAN_LABELS_HPP

#include "placer.hpp"
#include "scene.hpp"
#include "taken.hpp"

#include <string>
#include <vector>

// What a label's places cost: per pixel its box stands off what its mark
// reaches, per sixteenth of a turn from the side it is best on, for a
// leader, for standing over lines, and for the row below the drawing.
struct label_cost_weights {
    double gap;
    double turn;
    double leader;
    double over_lines;
    double below;
};

inline constexpr label_cost_weights label_costs = {1, 3, 12, 150, 2000};

// A label to place: its mark, how far the marks there reach, the side
// it is best on, and its words.
struct label_wish {
    point mark;
    double reach;
    double preferred;
    std::string words;
};

// How far round a spot the marks there reach: its own radius, the glyphs
// round it, and the locator that frames it.
double reach_round(const scene& s, point spot, double own);

// The places a label may take, clear of all that is fixed on the drawing.
placed_item label_places(const taken& t, const label_wish& wish);

// The label put where the search chose, or below the drawing, and taken.
void put_label(scene& s, taken& t, const label_wish& wish, const candidate& place);

// The labels of the start and the end, behind the robot, out of the way
// of its heading arrow; one for both where they lie close.
std::vector<label_wish> end_labels(const scene& s);

#endif
