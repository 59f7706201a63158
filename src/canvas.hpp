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

// The picture's size, the drawing above its caption, and the room kept
// round the path inside the drawing.
inline constexpr double canvas_width = 800;
inline constexpr double drawing_height = 560;
inline constexpr double margin = 48;

// Each plan line's colour, in the plan's order.
inline constexpr std::array<const char*, 5> colours = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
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

// How many pixels a world box spans at a scale, along its longer side.
double span_on_screen(const extent& world, double scale);

// The document's head: its size, title and arrowhead marker.
void begin_svg(std::string& out, double width, double height);

void path_element(std::string& out, std::string_view data, const char* colour,
                  std::string_view style);
void text(std::string& out, point at, std::string_view words, std::string_view anchor = "start");

// The styles of a moving line, and of a glyph or arrow with an arrowhead.
inline constexpr std::string_view solid = R"(stroke-width="2.5" stroke-linecap="round")";
inline constexpr std::string_view dashed =
    R"(stroke-width="2.5" stroke-linecap="round" stroke-dasharray="9 6")";
inline constexpr std::string_view tipped = R"svg(stroke-width="2" marker-end="url(#tip)")svg";

// SVG path data for one moving line: its pieces of at most a half turn,
// each an arc, or a line where the circle is too wide to bend visibly.
std::string line_data(const view& v, const std::vector<place>& pieces, const plan_segment& motion);

// One moving line through its pieces, dashed when it drives backwards.
void line_element(std::string& out, const view& v, const std::vector<place>& pieces,
                  const plan_segment& motion, const char* colour);

// The start's ring and the end's dot, in the main view and the inset.
void start_mark(std::string& out, point at, double radius, double stroke);
void end_mark(std::string& out, point at, double radius);

// A bar of a round world length, at most most pixels long, standing on
// left.
void scale_bar(std::string& out, const view& v, point left, double most);

#endif
