// The turns on the spot as the drawing shows them: each a curved arrow
// round its spot, sweeping its angle to scale where it can, and how far
// such arrows reach, for the room kept round the path.
#ifndef MOTION_PLAN_GLYPHS_HPP
#define MOTION_PLAN_GLYPHS_HPP

#include "medium.hpp"
#include "plan.hpp"
#include "scene.hpp"
#include "taken.hpp"

#include <cstddef>
#include <string>
#include <vector>

// The words of a glyph not drawn to scale, by its place in its view's.
struct glyph_words {
    std::size_t glyph;
    std::string words;
};

// How far past a glyph's bounds a locator grown round it reaches.
inline constexpr double locator_past_glyph = 8;

// How far round the glyphs' reach the room kept for them runs.
inline constexpr double glyph_room_past_reach = 12;

// How far a glyph keeps off the boxes and frames it does not ring.
inline constexpr double glyph_off_boxes = 3;

// How far from its spot a glyph reaches: its arc, outside the circle of
// its whole turns where it has one, and half its head's width past that.
double glyph_reach(double radius, bool whole_turns);

// The turns on the spot that a view shows, each round its spot, further
// out for each turn made there before, outside the start ring, and
// leaving the lines the view enlarges seen where a size no wider nor
// taller than room does: the view's own area, or, where the glyphs are
// tried on a wider canvas, the one they will stand in; returns the words
// of those not drawn to scale, for labels.
std::vector<glyph_words> place_glyphs(panel& v, const motion_plan_lines& plan, taken& t,
                                      const box& room, const medium& m);

// How far the glyphs of the turns on the spot from line first on reach,
// ringed round one spot, as they would be at the end.
double glyphs_reach(const motion_plan_lines& plan, std::size_t first);

// How far the glyphs of all the turns on the spot reach, ringed round one
// spot inside a square, as they ring a locator there.
double glyphs_reach_round(const motion_plan_lines& plan, point spot, const box& square);

// The room kept round the path: the margin, or more where the turns on
// the spot need it for their glyphs, ringed round one spot at worst.
double room_for_glyphs(const motion_plan_lines& plan);

// The glyphs round the end, which the heading arrow must clear: those of
// the turns after the last line that moves.
double end_glyphs_reach(const motion_plan_lines& plan);

#endif
