// What is already on a drawing, for the placers that add to it: boxes of
// marks and words, inset frames, lines, marks and glyphs as chains of
// points, and whether a new place keeps clear of them.
#ifndef MOTION_PLAN_TAKEN_HPP
#define MOTION_PLAN_TAKEN_HPP

#include "page_index.hpp"
#include "scene.hpp"
#include "screen.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// How far from what is taken a placer asks whether a point is near: a
// number keeps its centre 13 pixels off the lines, and a tie counts the
// marks and glyphs within 9 pixels.  A question from further off is
// still answered exactly, from the cells round it.
inline constexpr double line_reach = 13;
inline constexpr double mark_reach = 10;

// What is already on the drawing: boxes of marks and words, inset frames,
// and the view's strokes as chains of points, indexed.
struct taken {
    box canvas;
    std::vector<box> boxes;
    std::vector<box> frames;
    // The lines, which words may cross where nothing else will do: a
    // chain for each of the view's strokes, numbered as they are.
    page_index lines;
    // Locators' ties and leaders, and the glyphs, their heads outlined,
    // with their wider strokes: nothing may cross them.
    page_index marks;
    page_index glyphs;
    // The locators, which are among the boxes: a number's leader may
    // leave one that its line runs in.
    std::vector<box> locators;
    // How far the sides of frames and locators reach past their lines, as
    // the medium draws them.
    double frame_side;
    // How near a leader comes to a line to run over it, as near as one
    // line runs over another in the medium.
    double over_line;
    // The frames of the insets beside the drawing, among the frames: they
    // move right, clear of a locator grown round glyphs left of them.
    std::vector<box> beside;
};

// How near a locator's side and a frame's may come: each reaches so far
// past its line as drawn.
inline double sides_apart(const taken& t)
{
    return 2 * t.frame_side;
}

// Whether a locator, as grown round glyphs, comes nearer a frame than
// their sides keep apart.
inline bool locator_meets_frame(const box& locator, const box& frame, const taken& t)
{
    return overlap(grown(frame, sides_apart(t)), locator);
}

// A band below the drawing, for what has no place on it, is tried from
// under where its leader starts outwards, right and left in turn, so many
// times at most, so far apart; what stands in it keeps so far inside the
// canvas's sides.
inline constexpr int band_tries = 24;
inline constexpr double band_step = 30;
inline constexpr double band_pad = 4;

// The place along a band a try takes, from under x.
inline double band_try(double x, int step)
{
    const double side = step % 2 == 0 ? 1.0 : -1.0;
    return x + side * std::floor((step + 1) / 2.0) * band_step;
}

// Where a thing reaching half across stands in a band, at x or as near it
// as the canvas's sides allow; in its middle where it is wider.
inline double within_band(const taken& t, double x, double half)
{
    const double least = t.canvas.left + half + band_pad;
    return std::clamp(x, least, std::max(least, t.canvas.right - half - band_pad));
}

// The start ring of a size, round the start: where it would come within
// a few pixels of the end dot that its view draws, it grows round the dot
// instead, as far outside it, so that it rings the dot rather than hides it.
ring_mark start_ring(point start, double radius, double width, const std::optional<dot_mark>& end);

// The boxes the start ring and the end dot take, that room round.
box ring_box(const ring_mark& r);
box dot_box(const dot_mark& d);

// A canvas with nothing on it yet, where a leader runs over a line so
// near it.
taken taken_on(const box& canvas, double over_line);

// Lines indexed as what is taken holds them.
page_index taken_lines(const std::vector<std::vector<point>>& chains);

bool hits_lines(const taken& t, const box& b);
bool on_canvas(const taken& t, const box& b);
bool on_canvas(const box& canvas, const box& b);

// Whether a box is free: on the canvas, clear of every box, frame, mark
// and glyph, and of the lines too where mind_lines.
bool free_for(const taken& t, const box& b, bool mind_lines);

// Whether a box beside the end dot is free, as free_for asks with
// mind_lines false, but keeping off the dot by its round, not its box:
// the box of an arrow slanting past the dot takes in a corner of the
// dot's box where nothing of the dot is drawn.
bool free_by_dot(const taken& t, const box& b, const dot_mark& dot);

// Whether a number's disc of a reach round a point is free, as free_for
// asks of its box with mind_lines false, but keeping off the start ring,
// where it is grown round the end dot, by the ring's round, not its box:
// that ring is drawn as a circle, and the disc keeps off the lines by its
// round too.  A line inside the grown ring finds every place within reach
// of it inside the ring's box.
bool free_beside(const taken& t, point at, double reach, const std::optional<ring_mark>& ring);

// What a leader starts from, and so which box it may leave: a mark, whose
// box it starts in, or a line, which may run in a locator but never in
// another mark's box.
enum class leader_from { mark, line };

// Whether a leader would run over a frame, a box but the one it leaves,
// or near a tie, another leader or a glyph, glyphs left out where
// mind_glyphs is false: a number for a glyph ringed inside others has to
// cross them.  A mark's leader leaves only a box that holds the mark's
// spot, at: one that starts on a glyph's edge inside another mark's box
// runs over that mark.  A line's leader given the start ring keeps off
// its round rather than its box: a line that leaves the ring runs in its
// box's corners, and its leader may start there.
bool leader_blocked(const taken& t, point from, point to, leader_from leaves, point at,
                    bool mind_glyphs = true, const std::optional<ring_mark>& ring = std::nullopt);

// Whether a leader runs along a line rather than across it, staying
// nearer it than over_line for longer than a crossing at 30 degrees
// does: it would hide the line, as one laid along the short line it
// numbers does.
bool runs_along_lines(const taken& t, point from, point to);

// How near a point comes to the marks and the glyphs, where that is
// within mark_reach; where it is not, some distance beyond it.
double nearest_mark(point p, const taken& t);

// An arc as a chain of so many stretches: from an angle, through an
// angle, counter-clockwise with y down the page's way as +x turns to +y.
std::vector<point> arc_chain(point centre, double radius, double from, double through,
                             int stretches);

// A circle as a closed chain of so many stretches.
std::vector<point> circle_chain(point centre, double radius, int stretches);

#endif
