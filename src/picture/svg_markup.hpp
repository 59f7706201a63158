// SVG writing: the document's head and the elements the picture is made
// of, each appended to one buffer.
#ifndef MOTION_PLAN_SVG_MARKUP_HPP
#define MOTION_PLAN_SVG_MARKUP_HPP

#include "scene.hpp"
#include "screen.hpp"

#include <string>
#include <string_view>

// The document's head: its size, title, and an arrowhead marker in each
// line's colour and in black.
void begin_svg(std::string& out, double width, double height);

// The arrowhead marker of a colour, as "url(#tip-0072b2)".
std::string tip_of(std::string_view colour);

// SVG path data for a stroke: a move to its start, then each piece.
std::string stroke_data(const stroke& s);

void path_element(std::string& out, std::string_view data, const char* colour,
                  std::string_view style);
void text(std::string& out, point at, std::string_view words, std::string_view anchor = "start");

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
