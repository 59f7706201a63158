// SVG writing: the document's head and the elements the picture is made
// of, each appended to one buffer.
#ifndef MOTION_PLAN_SVG_MARKUP_HPP
#define MOTION_PLAN_SVG_MARKUP_HPP

#include "scene.hpp"
#include "screen.hpp"

#include <string>
#include <string_view>

// The document's head: its size, title and description, an arrowhead
// marker in each line's colour and in black, and the outline of each glyph
// that the body's words use, once.
void begin_svg(std::string& out, double width, double height, std::string_view description,
               std::string_view body);

// The arrowhead marker of a colour, as "url(#tip-0072b2)".
std::string tip_of(std::string_view colour);

// SVG path data for a stroke: a move to its start, then each piece.
std::string stroke_data(const stroke& s);

void path_element(std::string& out, std::string_view data, const char* colour,
                  std::string_view style);
// Where words stand against the point they are placed at: it is the
// start of their baseline, or its middle.
enum class anchored { start, middle };

// Words at their baseline, drawn as the font's outlines: a group that
// carries the words themselves, for searching and reading aloud, with
// further attributes and contents (an animation) where given.
void words_element(std::string& out, point at, std::string_view words,
                   anchored anchor = anchored::start, std::string_view attributes = "",
                   std::string_view inside = "");

// The style of a line's stroke: its width, round ends, and its dash when
// it drives backwards.
std::string line_style(double width, bool dashed);

// A plan line's stroke, a connector or a neighbour, in its colour, width
// and dash.
void stroke_element(std::string& out, const line_stroke& s);

// A straight arrow in a colour, ending in its arrowhead.
void arrow(std::string& out, point from, point to, const char* colour, double width);

void ring_element(std::string& out, const ring_mark& ring);
void dot_element(std::string& out, const dot_mark& dot);
void leader_element(std::string& out, const leader& l);
void scale_bar(std::string& out, const scale_mark& bar);

#endif
