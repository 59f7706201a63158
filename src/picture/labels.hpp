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

// The marks at a spot of a view, the spot's own reaching at least so far,
// and the locator among those given that frames it.
mark_anchor anchor_round(const panel& v, const std::vector<box>& locators, point spot, double own);

// The main view's locators, one for each inset.
std::vector<box> locators_of(const scene& s);

// How far a box stands off the outermost of a spot's marks.
double gap_from(const mark_anchor& mark, const box& b);

// A leader from just beyond a spot's outermost mark to the nearest point
// of a box.
leader leader_to(const mark_anchor& mark, const box& b);

// A label to place: what it names, the side it is best on, its words,
// the other marks of its kind, which it must not stand nearer to unless
// on a leader, and the mark its leader leaves for the row below the
// drawing: for words that name two marks, the lower, as the way down from
// the other may run through it; and whether an inset gives the same words
// by the same turn's glyph.
struct label_wish {
    mark_anchor mark;
    double preferred;
    std::string words;
    std::vector<mark_anchor> rivals;
    mark_anchor down_from;
    bool said_in_an_inset = false;
    // Words the key names too, as it names the start and end marks.
    bool named_by_key = false;
};

// How tall a band of the row below the drawing is, each label sent
// there standing in one of its own: as tall as the words reach, and a
// band's pad above and below.
double row_band(const medium& m);

// The places a label may take, clear of all that is fixed on the drawing,
// and last the row below the drawing where it may go there; words an
// inset gives may go without.
placed_item label_places(const taken& t, const label_wish& wish, const medium& m,
                         bool may_go_below);

// The label put in its view where the search chose, or below the drawing
// clear of the scale bar, and taken.
void put_label(panel& v, const std::optional<scale_mark>& bar,
               const std::vector<leader>& ways_to_come, taken& t, const label_wish& wish,
               const candidate& place, const medium& m);

// The labels of the start and the end, behind the robot, out of the way
// of its heading arrow; one label for both where they lie close.
std::vector<label_wish> end_label_wishes(const panel& main, const std::vector<box>& locators);

// The labels of a view's glyphs whose words are given.
std::vector<label_wish> glyph_label_wishes(const panel& v, const std::vector<box>& locators,
                                           const std::vector<glyph_words>& glyph_labels);

#endif
