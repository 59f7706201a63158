// The words on the drawing that name its marks: the start and the end,
// and the angles of turns too small to draw to scale, each near its mark
// or tied to it by a leader, or in a row below the drawing.
#ifndef MOTION_PLAN_LABELS_HPP
#define MOTION_PLAN_LABELS_HPP

#include "glyphs.hpp"
#include "medium.hpp"
#include "placer.hpp"
#include "scene.hpp"
#include "taken.hpp"

#include <optional>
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

// What words beside a spot name: the round of the marks there, out to
// the outermost (the start ring as grown, the end dot, the glyphs that
// ring the spot), and the locator square that frames it, if one does.
struct mark_anchor {
    point spot;
    double reach;
    std::optional<box> square;
};

// The marks at a spot of the main view, the spot's own reaching at least
// so far.
mark_anchor anchor_round(const scene& s, point spot, double own);

// How far a box stands off the outermost of a spot's marks.
double gap_from(const mark_anchor& mark, const box& b);

// A leader from just beyond a spot's outermost mark to the nearest point
// of a box.
leader leader_to(const mark_anchor& mark, const box& b);

// A label to place: what it names, the side it is best on, its words,
// and the other marks of its kind, which it must not stand nearer to
// unless on a leader.
struct label_wish {
    mark_anchor mark;
    double preferred;
    std::string words;
    std::vector<mark_anchor> rivals;
};

// The places a label may take, clear of all that is fixed on the drawing.
placed_item label_places(const taken& t, const label_wish& wish, const medium& m);

// The label put where the search chose, or below the drawing, and taken.
void put_label(scene& s, taken& t, const label_wish& wish, const candidate& place, const medium& m);

// The labels of the start and the end, behind the robot, out of the way
// of its heading arrow, and those of the main view's glyphs whose words
// are given; one label for both ends where they lie close.
std::vector<label_wish> label_wishes(const scene& s, const std::vector<glyph_words>& glyph_labels);

#endif
