// The lines' numbers on the drawing: which view holds each, and where in
// it the number stands, clear of what is already there.
#ifndef MOTION_PLAN_NUMBERS_HPP
#define MOTION_PLAN_NUMBERS_HPP

#include "inset.hpp"
#include "placer.hpp"
#include "plan.hpp"
#include "scene.hpp"
#include "strokes.hpp"
#include "taken.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// The lines whose numbers a view holds: an inset those it enlarges that
// no inset before it does, and those it draws in its view, as drawn, that
// the main view draws only inside its locator; the main view the rest
// that move or turn; no view a line too small to draw.
per_line<bool> numbered_in(std::size_t view, const inset_plan& insets,
                           const std::vector<lines_drawn>& inset_lines, const panel& main,
                           const motion_plan_lines& plan, const medium& m);

// What a number's places cost: per pixel it stands off its line, per
// place along the line from its middle, for a leader, for a leader over
// glyphs, and for a band of its own below the drawing.
struct number_cost_weights {
    double gap;
    double anchor;
    double leader;
    double over_glyphs;
    double below;
};

inline constexpr number_cost_weights number_costs = {1, 0.5, 12, 200, 2000};

// A line's number to place, the points of what draws the line in its
// view, from the middle out, which of the view's strokes are other
// lines', by their numbers among the strokes: those must not pass
// between a number and its line; and the view's start ring, which its
// leader keeps off by its round, and the number too where it is grown
// round the end dot.
struct number_wish {
    std::size_t line;
    std::vector<point> anchors;
    std::vector<bool> others;
    std::optional<ring_mark> ring;
};

// The numbers a view is home to, in the order of their lines.
std::vector<number_wish> number_wishes(const panel& v, const per_line<bool>& home);

// The places a number may take, clear of all that is fixed on its view;
// last, where it may go below the drawing and a way down to it is clear,
// a band of its own there.
placed_item number_places(const taken& t, const number_wish& wish, const medium& m,
                          bool may_go_below);

// The number put where the search chose, and taken; below the drawing,
// the drawing grown down for it.
void put_number(panel& v, taken& t, std::size_t line, const candidate& place, const medium& m);

#endif
