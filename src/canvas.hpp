// The picture's canvas: screen types, fitting the world into a frame, and
// the SVG primitives, each appending its markup to one buffer.
#ifndef MOTION_PLAN_CANVAS_HPP
#define MOTION_PLAN_CANVAS_HPP

#include "geometry.hpp"

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The room kept round the path inside the drawing.
inline constexpr double margin = 48;

// The size of the picture's words, in pixels.
inline constexpr double font_size = 14;

// Each plan line's colour, in the plan's order: Okabe and Ito's blue,
// vermillion, bluish green and reddish purple, which stay apart from one
// another and from black for the common colour-vision deficiencies too,
// each at 3:1 or more against the white page.  The end line never draws.
inline constexpr per_line<const char*> colours = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                  "#555555"};

// A place on the picture, in pixels, y pointing down.
struct point {
    double x;
    double y;
};

// Every point is written to the hundredth of a pixel, as "x,y".
template <> struct fmt::formatter<point> {
    constexpr auto parse(fmt::format_parse_context& context)
    {
        return context.begin();
    }
    template <typename context_type> auto format(point p, context_type& context) const
    {
        return fmt::format_to(context.out(), "{:.2f},{:.2f}", p.x, p.y);
    }
};

// A rectangle on the picture, for frames and for keeping labels apart.
struct box {
    double left;
    double top;
    double right;
    double bottom;
};

bool overlap(const box& a, const box& b);
box around(point p, double half_width, double half_height);
box grown(const box& b, double by);

// Whether the straight stretch from a to b passes through the box.
bool crosses(const box& b, point a, point c);

// Whether any chord of a chain of points passes through the box.
bool crosses(const box& b, const std::vector<point>& chain);

// World coordinates to the picture's, with y pointing up.  Measured from a
// centre, not from the world's origin, which may lie out of double range
// at the scale of an inset.
struct view {
    double scale;
    place world_centre;
    point screen_centre;
};

point on_screen(const view& v, place p);

// The view that fits the world box into the frame, centred.
view fit(const extent& world, const box& frame);

// World places on the screen, each moved by offset.
std::vector<point> on_screen(const view& v, const std::vector<place>& places, point offset);

// How far each line is moved to the side, in pixels, so that none lies
// on an earlier one that it drives over again: chains are the lines as a
// view shows them (empty for those it does not), headings where each
// starts.
per_line<point> retrace_offsets(const per_line<std::vector<point>>& chains,
                                const per_line<double>& headings);

// How many pixels a world box spans at a scale, along its longer side.
double span_on_screen(const extent& world, double scale);

// The document's head: its size, title, and an arrowhead marker in each
// line's colour and in black.
void begin_svg(std::string& out, double width, double height);

void path_element(std::string& out, std::string_view data, const char* colour,
                  std::string_view style);
void text(std::string& out, point at, std::string_view words, std::string_view anchor = "start");

// The styles of a moving line, and of a glyph or arrow with an arrowhead.
inline constexpr std::string_view solid = R"(stroke-width="2.5" stroke-linecap="round")";
inline constexpr std::string_view dashed =
    R"(stroke-width="2.5" stroke-linecap="round" stroke-dasharray="9 6")";
// The arrowhead marker of a colour, as "url(#tip-1f77b4)".
std::string tip_of(std::string_view colour);

// SVG path data for one moving line: its pieces of at most a half turn,
// each an arc, or a line where the circle is too wide to bend visibly.
std::string line_data(const view& v, const std::vector<place>& pieces, const plan_segment& motion);

// The style of a moving line: dashed when it drives backwards.
std::string_view line_style(const plan_segment& motion);

// One moving line through its pieces, moved by offset pixels.
void line_element(std::string& out, const view& v, const std::vector<place>& pieces,
                  const plan_segment& motion, const char* colour, point offset);

// A straight arrow in a colour, ending in its arrowhead.
void arrow(std::string& out, point from, point to, const char* colour, double stroke);

// The start's ring and the end's dot, in the main view and the inset.
void start_mark(std::string& out, point at, double radius, double stroke);
void end_mark(std::string& out, point at, double radius);

// The largest 1, 2 or 5 times a power of ten that fits in the given length.
double round_length(double length);

// A scale bar pixels long standing on left, its length written above it.
void scale_bar(std::string& out, point left, double pixels, std::string_view words);

#endif
