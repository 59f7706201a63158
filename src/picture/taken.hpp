// What is already on a drawing, for the placers that add to it: boxes of
// marks and words, inset frames, lines, marks and glyphs as chains of
// points, and whether a new place keeps clear of them.
#ifndef MOTION_PLAN_TAKEN_HPP
#define MOTION_PLAN_TAKEN_HPP

#include "screen.hpp"

#include <vector>

// What is already on the drawing: boxes of marks and words, inset frames,
// and the main view's strokes as chains of points.
struct taken {
    box canvas;
    std::vector<box> boxes;
    std::vector<box> frames;
    // The lines, which words may cross where nothing else will do.
    std::vector<std::vector<point>> lines;
    // Locators' ties and leaders, and the glyphs, their heads outlined,
    // with their wider strokes: nothing may cross them.
    std::vector<std::vector<point>> marks;
    std::vector<std::vector<point>> glyphs;
    // The locators, which are among the boxes: a number's leader may
    // leave one that its line runs in.
    std::vector<box> locators;
};

bool hits_lines(const taken& t, const box& b);
bool on_canvas(const taken& t, const box& b);

// Whether a box is free: on the canvas, clear of every box, frame, mark
// and glyph, and of the lines too where mind_lines.
bool free_for(const taken& t, const box& b, bool mind_lines);

// Whether any of the chains comes nearer a point than reach.
bool within(point p, const std::vector<std::vector<point>>& chains, double reach);

// How near a point comes to the marks and the glyphs.
double nearest_mark(point p, const taken& t);

// A circle as a closed chain of so many stretches.
std::vector<point> circle_chain(point centre, double radius, int stretches);

#endif
