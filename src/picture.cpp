// The picture: an SVG drawing of the path a plan drives, with a caption
// that describes each line and reads the population back.
#include "picture.hpp"
#include "animation.hpp"
#include "geometry.hpp"
#include "read_back.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr double width = 800;
constexpr double drawing_height = 560;
constexpr double margin = 48;
constexpr double caption_line = 22;
constexpr double height = drawing_height + 8 * caption_line;
constexpr double two_pi = 2 * std::numbers::pi;
// A line whose drawing spans fewer pixels than this is too small to see.
constexpr double visible = 8;
// The inset's frame, in a corner of the drawing.
constexpr double inset_width = 240;
constexpr double inset_height = 180;

constexpr std::array<const char*, 5> colours = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                "#555555"};

struct point {
    double x;
    double y;
};

// A rectangle on the picture, for frames and for keeping labels apart.
struct box {
    double left;
    double top;
    double right;
    double bottom;
};

bool overlap(const box& a, const box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

box around(point p, double half_width, double half_height)
{
    return {p.x - half_width, p.y - half_height, p.x + half_width, p.y + half_height};
}

// World coordinates to the picture's, with y pointing up.  Measured from a
// centre, not from the world's origin, which may lie out of double range
// at the scale of an inset.
struct view {
    double scale;
    place world_centre;
    point screen_centre;
};

point on_screen(const view& v, place p)
{
    return {v.screen_centre.x + (p.x - v.world_centre.x) * v.scale,
            v.screen_centre.y - (p.y - v.world_centre.y) * v.scale};
}

// The view that fits the world box into the frame, centred.
view fit(const extent& world, const box& frame)
{
    const double span_x = world.max_x - world.min_x;
    const double span_y = world.max_y - world.min_y;
    const double room_x = frame.right - frame.left;
    const double room_y = frame.bottom - frame.top;
    double scale =
        std::min(span_x > 0 ? room_x / span_x : HUGE_VAL, span_y > 0 ? room_y / span_y : HUGE_VAL);
    // A path that never leaves its start, or all but does, is a point.
    if (!std::isfinite(scale))
        scale = 1;
    return {scale,
            {world.min_x + span_x / 2, world.min_y + span_y / 2},
            {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}};
}

// The places each line of the plan passes, and where it starts.
struct traced_plan {
    std::array<pose, 6> poses;
    std::array<std::vector<place>, 5> pieces;
};

std::vector<place> pieces_of(const pose& from, const plan_segment& motion)
{
    if (!moves(motion))
        return {};
    if (sweep(motion) == 0) {
        const pose to = drive(from, motion);
        return {{from.x, from.y}, {to.x, to.y}};
    }
    return arc_pieces(from, motion);
}

// The world box of one line as drawn, bulges included.
extent extent_of_line(const traced_plan& traced, std::size_t line, const plan_segment& motion)
{
    extent world = extent_of(traced.poses[line]);
    widen_for(world, traced.poses[line], motion);
    return world;
}

double span_on_screen(const extent& world, double scale)
{
    return std::max(world.max_x - world.min_x, world.max_y - world.min_y) * scale;
}

std::string rounded(point p)
{
    return fmt::format("{:.2f},{:.2f}", p.x, p.y);
}

// SVG path data for one moving line: its pieces of at most a half turn,
// each an arc, or a line where the circle is too wide to bend visibly.
// Pieces whose ends round to one point are left out, since SVG draws
// nothing for them, and whole turns are drawn in full already.
std::string line_data(const view& v, const std::vector<place>& pieces, const plan_segment& motion)
{
    const double angle = sweep(motion);
    const double radius = angle == 0 ? HUGE_VAL : std::fabs(run_length(motion) * v.scale / angle);
    std::string last = rounded(on_screen(v, pieces.front()));
    std::string data = fmt::format("M{}", last);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const point p = on_screen(v, pieces[i]);
        if (rounded(p) == last)
            continue;
        last = rounded(p);
        if (!std::isfinite(radius) || radius > 1e5)
            data += " L" + last;
        else
            data += fmt::format(" A{0:.2f},{0:.2f} 0 0 {1:d} {2}", radius, angle < 0, last);
    }
    return data;
}

std::string path_element(std::string_view data, const char* colour, std::string_view style)
{
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" {}/>)"
                       "\n",
                       data, colour, style);
}

// The arrowhead every glyph and heading arrow ends in.
constexpr std::string_view tipped = R"svg(stroke-width="2" marker-end="url(#tip)")svg";

// A turn on the spot: a curved arrow round the spot, from the heading it
// turns away from, stopping short of the heading arrow it turns to.
constexpr double glyph_radius = 18;

std::string turn_glyph(point spot, double heading, double angle, const char* colour)
{
    const double sign = angle < 0 ? -1 : 1;
    const double shown = sign * std::clamp(std::fabs(angle) - 0.4, 0.3, 0.9 * two_pi);
    const double start = normal_heading(heading);
    const point from = {spot.x + glyph_radius * std::cos(start),
                        spot.y - glyph_radius * std::sin(start)};
    const point to = {spot.x + glyph_radius * std::cos(start + shown),
                      spot.y - glyph_radius * std::sin(start + shown)};
    const std::string data =
        fmt::format("M{0} A{2:.2f},{2:.2f} 0 {3:d} {4:d} {1}", rounded(from), rounded(to),
                    glyph_radius, std::fabs(shown) > std::numbers::pi, shown < 0);
    return path_element(data, colour, tipped);
}

constexpr std::string_view solid = R"(stroke-width="2.5" stroke-linecap="round")";
constexpr std::string_view dashed =
    R"(stroke-width="2.5" stroke-linecap="round" stroke-dasharray="9 6")";

// One moving line, dashed when it drives backwards.
std::string line_element(const view& v, const std::vector<place>& pieces,
                         const plan_segment& motion, const char* colour)
{
    return path_element(line_data(v, pieces, motion), colour,
                        run_length(motion) < 0 ? dashed : solid);
}

// The start's ring and the end's dot, in the main view and the inset.
std::string start_mark(point at, double radius, double stroke)
{
    return fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="{}" fill="#fff" stroke="#000" )"
                       R"(stroke-width="{}"/>)"
                       "\n",
                       at.x, at.y, radius, stroke);
}

std::string end_mark(point at, double radius)
{
    return fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="{}" fill="#000"/>)"
                       "\n",
                       at.x, at.y, radius);
}

std::string motions_markup(const view& v, const traced_plan& traced, const motion_plan_lines& plan)
{
    std::string markup;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (traced.pieces[i].empty())
            continue;
        markup += line_element(v, traced.pieces[i], plan[i], colours[i]);
    }
    return markup;
}

std::string text(point at, std::string_view words, std::string_view anchor = "start")
{
    return fmt::format(R"(<text x="{:.2f}" y="{:.2f}" text-anchor="{}">{}</text>)"
                       "\n",
                       at.x, at.y, anchor, words);
}

// The largest 1, 2 or 5 times a power of ten that fits in the given length.
double round_length(double length)
{
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    const double step = length >= 5 * power ? 5 : length >= 2 * power ? 2 : 1;
    return step * power;
}

std::string scale_bar(const view& v, point left, double most)
{
    const double length = round_length(most / v.scale);
    const double pixels = length * v.scale;
    return fmt::format(R"(<path d="M{:.2f},{:.2f} v5 h{:.2f} v-5" fill="none" stroke="#000" )"
                       R"(stroke-width="1.5"/>)"
                       "\n",
                       left.x, left.y - 5, pixels) +
           text({left.x + pixels / 2, left.y - 8}, fmt::format("{:.6g}", length), "middle");
}

// A label's box on the picture: 14-pixel sans-serif letters are narrower
// than 0.62 of their size, and the text sits on its baseline.
box label_box(point at, std::string_view words)
{
    const double half = 0.31 * 14 * static_cast<double>(words.size());
    return {at.x - half, at.y - 12, at.x + half, at.y + 4};
}

bool fits_among(const box& candidate, const std::vector<box>& taken)
{
    if (candidate.left < 0 || candidate.right > width || candidate.top < 0 ||
        candidate.bottom > drawing_height)
        return false;
    return std::none_of(taken.begin(), taken.end(), [&candidate](const box& b) {
        return overlap(candidate, b);
    });
}

// Places a label near its mark, first in the preferred direction, then
// round it and further out, clear of every mark and label already placed.
std::string place_label(point mark, double preferred, std::string_view words,
                        std::vector<box>& taken)
{
    for (const double distance : {22.0, 34.0, 50.0, 70.0})
        for (int step = 0; step < 16; ++step) {
            const double side = step % 2 == 0 ? 1.0 : -1.0;
            const double turn = side * std::floor((step + 1) / 2.0) * two_pi / 16;
            const point at = {mark.x + distance * std::cos(preferred + turn),
                              mark.y + 5 + distance * std::sin(preferred + turn)};
            const box b = label_box(at, words);
            if (fits_among(b, taken)) {
                taken.push_back(b);
                return text(at, words, "middle");
            }
        }
    return {}; // nowhere clear: the caption still says where it starts
}

std::string markers(const view& v, const traced_plan& traced, const plan_segment& spot_turn,
                    std::vector<box>& taken)
{
    const pose& start = traced.poses[0];
    const pose& end = traced.poses[5];
    const point first = on_screen(v, {start.x, start.y});
    const point last = on_screen(v, {end.x, end.y});
    const double heading = normal_heading(end.heading);
    const point facing = {std::cos(heading), -std::sin(heading)};
    std::string markup =
        path_element(fmt::format("M{} L{}", rounded({last.x + 9 * facing.x, last.y + 9 * facing.y}),
                                 rounded({last.x + 44 * facing.x, last.y + 44 * facing.y})),
                     "#000", tipped);
    taken.push_back({std::min(last.x, last.x + 48 * facing.x) - 4,
                     std::min(last.y, last.y + 48 * facing.y) - 4,
                     std::max(last.x, last.x + 48 * facing.x) + 4,
                     std::max(last.y, last.y + 48 * facing.y) + 4});
    if (!moves(spot_turn) && sweep(spot_turn) != 0) {
        markup += turn_glyph(last, traced.poses[3].heading, sweep(spot_turn), colours[3]);
        taken.push_back(around(last, glyph_radius + 4, glyph_radius + 4));
    }
    markup += start_mark(first, 6, 2) + end_mark(last, 5);
    taken.push_back(around(first, 8, 8));
    taken.push_back(around(last, 7, 7));
    // Labels go behind the robot, out of the way of its heading arrow.
    const double behind = std::atan2(-facing.y, -facing.x);
    if (std::hypot(first.x - last.x, first.y - last.y) < 40)
        return markup + place_label(last, behind, "start and end", taken);
    markup += place_label(first, std::numbers::pi / 2, "start", taken);
    return markup + place_label(last, behind, "end", taken);
}

// The inset: where it goes and the view it shows.
struct inset {
    box frame;
    view shown;
};

// The corner of the drawing that the fewest drawn places fall in.
box free_corner(const view& v, const traced_plan& traced)
{
    const double right = width - margin / 2;
    const double bottom = drawing_height - margin / 2;
    const std::array<box, 4> corners = {
        box{right - inset_width, margin / 2, right, margin / 2 + inset_height},
        box{margin / 2, margin / 2, margin / 2 + inset_width, margin / 2 + inset_height},
        box{right - inset_width, bottom - inset_height, right, bottom},
        box{margin / 2, bottom - inset_height - 24, margin / 2 + inset_width, bottom - 24},
    };
    std::array<int, 4> crowd{};
    for (const std::vector<place>& pieces : traced.pieces)
        for (const place& p : pieces)
            for (std::size_t c = 0; c < corners.size(); ++c)
                crowd[c] += overlap(corners[c], around(on_screen(v, p), 1, 1)) ? 1 : 0;
    for (const pose& p : traced.poses)
        for (std::size_t c = 0; c < corners.size(); ++c)
            crowd[c] += overlap(corners[c], around(on_screen(v, {p.x, p.y}), 30, 30)) ? 1 : 0;
    return corners[static_cast<std::size_t>(std::min_element(crowd.begin(), crowd.end()) -
                                            crowd.begin())];
}

// The lines too small to see at the main view's scale, and the inset that
// enlarges them, if any.
std::optional<inset> inset_for(const view& v, const traced_plan& traced,
                               const motion_plan_lines& plan, std::array<bool, 5>& small)
{
    std::optional<extent> world;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (!moves(plan[i]))
            continue;
        const extent line = extent_of_line(traced, i, plan[i]);
        small[i] = span_on_screen(line, v.scale) < visible;
        if (!small[i])
            continue;
        if (!world)
            world = line;
        include(*world, {line.min_x, line.min_y});
        include(*world, {line.max_x, line.max_y});
    }
    if (!world)
        return std::nullopt;
    const box frame = free_corner(v, traced);
    // The small lines fill the middle of the frame; their neighbours show
    // round them, cut off at the frame.
    const box room = {frame.left + 40, frame.top + 30, frame.right - 40, frame.bottom - 40};
    return inset{frame, fit(*world, room)};
}

// Whether a place lands near enough the view to be drawn, out of the
// range where clipping it would still need numbers SVG cannot hold.
bool near_view(const view& v, place p)
{
    const point s = on_screen(v, p);
    return std::fabs(s.x) < 1e4 && std::fabs(s.y) < 1e4;
}

bool near_view(const view& v, const std::vector<place>& pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [&v](const place& p) {
        return near_view(v, p);
    });
}

// A neighbour of the enlarged lines that runs far out of the inset: the
// start of it, along its tangent where it meets them, as far as shows.
std::string neighbour_stub(const view& v, const pose& at, double length, const char* colour)
{
    const point p = on_screen(v, {at.x, at.y});
    const double heading = normal_heading(at.heading);
    const double shown = std::copysign(std::min(std::fabs(length) * v.scale, 400.0), length);
    const point q = {p.x + shown * std::cos(heading), p.y - shown * std::sin(heading)};
    return path_element(fmt::format("M{} L{}", rounded(p), rounded(q)), colour, solid);
}

// The start and end marks, where the inset shows them.
std::string ends_in_inset(const view& v, const traced_plan& traced)
{
    const place start = {traced.poses[0].x, traced.poses[0].y};
    const place end = {traced.poses[5].x, traced.poses[5].y};
    std::string markup;
    if (near_view(v, start))
        markup += start_mark(on_screen(v, start), 4, 1.5);
    if (near_view(v, end))
        markup += end_mark(on_screen(v, end), 3.5);
    return markup;
}

// In the inset: the lines too small for the main view, and as much of
// their neighbours as places them.
std::string inset_lines(const view& v, const traced_plan& traced, const motion_plan_lines& plan,
                        const std::array<bool, 5>& small)
{
    std::string markup;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool after_small = i > 0 && small[i - 1];
        const bool before_small = i + 1 < plan.size() && small[i + 1];
        if (traced.pieces[i].empty() || !(small[i] || after_small || before_small))
            continue;
        if (near_view(v, traced.pieces[i])) {
            markup += line_element(v, traced.pieces[i], plan[i], colours[i]);
            continue;
        }
        const double length = run_length(plan[i]);
        if (after_small)
            markup += neighbour_stub(v, traced.poses[i], length, colours[i]);
        if (before_small) {
            pose back = traced.poses[i + 1];
            back.heading += std::numbers::pi;
            markup += neighbour_stub(v, back, length, colours[i]);
        }
    }
    return markup + ends_in_inset(v, traced);
}

// A grey square round the place the inset enlarges, with a dashed line to
// the inset's nearest corner, so that the eye can find one from the other.
std::string inset_locator(const view& main, const inset& shown)
{
    const point spot = on_screen(main, shown.shown.world_centre);
    const box& f = shown.frame;
    const point corner = {
        std::fabs(f.left - spot.x) < std::fabs(f.right - spot.x) ? f.left : f.right,
        std::fabs(f.top - spot.y) < std::fabs(f.bottom - spot.y) ? f.top : f.bottom};
    return fmt::format(R"(<rect x="{:.2f}" y="{:.2f}" width="16" height="16" fill="none" )"
                       R"(stroke="#888" stroke-width="1.5"/>)"
                       "\n"
                       R"(<path d="M{} L{}" fill="none" stroke="#888" stroke-dasharray="3 3"/>)"
                       "\n",
                       spot.x - 8, spot.y - 8, rounded(spot), rounded(corner));
}

// robot is the inset's own robot, if animated, clipped with its lines.
std::string inset_markup(const inset& shown, const traced_plan& traced,
                         const motion_plan_lines& plan, const std::array<bool, 5>& small,
                         const std::string& robot)
{
    const box& f = shown.frame;
    const std::string frame = fmt::format(R"(x="{:.2f}" y="{:.2f}" width="{:.2f}" height="{:.2f}")",
                                          f.left, f.top, f.right - f.left, f.bottom - f.top);
    std::string markup = fmt::format(R"(<clipPath id="inset"><rect {}/></clipPath>)"
                                     "\n"
                                     R"(<rect {} fill="#fff" stroke="#888" stroke-width="1.5"/>)"
                                     "\n"
                                     R"svg(<g clip-path="url(#inset)">)svg"
                                     "\n",
                                     frame, frame);
    markup += inset_lines(shown.shown, traced, plan, small) + robot;
    // A band behind the scale bar, which neighbours may run through.
    markup += fmt::format("</g>\n"
                          R"(<rect x="{:.2f}" y="{:.2f}" width="{:.2f}" height="30" fill="#fff" )"
                          R"(fill-opacity="0.85"/>)"
                          "\n",
                          f.left + 1, f.bottom - 31, f.right - f.left - 2);
    markup += text({f.left + 8, f.top + 18}, "detail");
    return markup + scale_bar(shown.shown, {f.left + 10, f.bottom - 8}, 100);
}

// An amount known to within error, with only the digits that error leaves.
std::string known_digits(double value, double error)
{
    // No digit survives an error as large as the value: to the digits
    // there are, it is nothing.
    if (!(std::fabs(value) > error))
        return "0";
    const double digits = std::floor(std::log10(std::fabs(value) / std::max(error, 1e-300)));
    const int shown = static_cast<int>(std::clamp(digits, 1.0, 6.0));
    return fmt::format("{:.{}g}", value, shown);
}

// Whole numbers in groups of three, as "13 671".
std::string grouped(std::int64_t whole)
{
    const std::string digits = std::to_string(whole);
    std::string spaced;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            spaced += ' ';
        spaced += digits[i];
    }
    return spaced;
}

// How far a line turns, in words: exact when the population is known,
// otherwise to the digits that the printed turn rate and duration carry.
std::string turning(const plan_segment& motion, std::optional<std::int32_t> exact)
{
    const double angle = sweep(motion);
    const double size = exact ? *exact : std::fabs(angle);
    const double error =
        exact ? 1e-9
              : size * (0.5e-6 / std::fabs(motion.turn_rate) + 0.5e-6 / std::fabs(motion.duration));
    const char* way = angle > 0 ? " counter-clockwise" : angle < 0 ? " clockwise" : "";
    std::string amount = exact ? std::to_string(*exact) : known_digits(size, error);
    // Turns are counted only while they are whole numbers a person reads.
    if (size >= two_pi && error < two_pi && size < 1e15) {
        const double turns = std::floor(size / two_pi);
        const double rest = size - turns * two_pi;
        amount = fmt::format("{} turn{} and {}", grouped(static_cast<std::int64_t>(turns)),
                             turns == 1 ? "" : "s", known_digits(rest, error));
    }
    return amount + " rad" + way;
}

// What one line does, in words; exact is the line's angle in whole
// radians when the population is known.
std::string describe(const plan_segment& motion, bool is_end, std::optional<std::int32_t> exact,
                     std::optional<double> exact_radius)
{
    if (is_end)
        return "end of the plan";
    if (!moves(motion))
        return sweep(motion) != 0 ? "turn on the spot through " + turning(motion, exact)
                                  : "no motion";
    const double length = run_length(motion);
    const std::string direction = length < 0 ? " backwards" : "";
    const double radius = exact_radius ? *exact_radius : std::fabs(length / sweep(motion));
    if (sweep(motion) == 0 || !std::isfinite(radius))
        return fmt::format("straight run{} of length {:.6g}", direction, std::fabs(length));
    return fmt::format("arc{} of radius {:.6g} through {}", direction, radius,
                       turning(motion, exact));
}

// The arcs' angles in whole radians, when the population is known.
std::array<std::optional<std::int32_t>, 5> exact_angles(const std::vector<std::int32_t>& fitting)
{
    if (fitting.size() != 1)
        return {};
    const encoded_counts counts = arc_counts(fitting.front());
    return {counts.major, counts.minor, {}, {}, {}};
}

std::vector<std::string> describe(const std::vector<std::int32_t>& fitting)
{
    if (fitting.empty())
        return {"Population: none encoded; this is not the shape of a plan that encodes one"};
    if (fitting.size() == 1)
        return {fmt::format("Population encoded: {}", fitting.front())};
    const std::string why = "the printed digits cannot tell which";
    if (fitting.size() > 8)
        return {fmt::format("Population encoded: one of {} from {} to {}; {}", fitting.size(),
                            fitting.front(), fitting.back(), why)};
    std::string list = fmt::format("{}", fitting.front());
    for (std::size_t i = 1; i < fitting.size(); ++i)
        list += fmt::format("{}{}", i + 1 == fitting.size() ? " or " : ", ", fitting[i]);
    return {fmt::format("Population encoded: one of {}; {}:", fitting.size(), why), list};
}

std::string caption(const motion_plan_lines& plan, const std::array<bool, 5>& too_small)
{
    const std::vector<std::int32_t> fitting = read_population(plan);
    const auto exact = exact_angles(fitting);
    // The arcs' radius too is the population's, not the printed digits'.
    const std::optional<double> radius =
        fitting.size() == 1 ? std::optional<double>(arc_radius(fitting.front())) : std::nullopt;
    std::string markup;
    double y = drawing_height;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        y += caption_line;
        markup += fmt::format(R"(<rect x="{:.2f}" y="{:.2f}" width="14" height="10" fill="{}"/>)"
                              "\n",
                              margin, y - 11, colours[i]);
        markup +=
            text({margin + 22, y}, fmt::format("Line {}: {}{}", i + 1,
                                               describe(plan[i], i + 1 == plan.size(), exact[i],
                                                        i < 2 ? radius : std::nullopt),
                                               too_small[i] ? " (too small to draw)" : ""));
    }
    y += 6;
    for (const std::string& words : describe(fitting)) {
        y += caption_line;
        markup += text({margin, y}, words);
    }
    return markup;
}

constexpr std::string_view svg_head =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif" font-size="14">
<title>Path of a motion plan</title>
<defs><marker id="tip" viewBox="0 0 10 10" refX="8" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0,0 L10,5 L0,10 z"/></marker></defs>
<rect width="100%" height="100%" fill="#fff"/>
)";

// Traces the plan and returns the box it fills, or nothing when some place
// on the way is out of the range of doubles.
std::optional<extent> trace(const motion_plan_lines& plan, traced_plan& traced)
{
    extent world = extent_of(traced.poses[0]);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const pose& from = traced.poses[i];
        widen_for(world, from, plan[i]);
        traced.pieces[i] = pieces_of(from, plan[i]);
        for (const place& p : traced.pieces[i])
            include(world, p);
        traced.poses[i + 1] = drive(from, plan[i]);
        if (!std::isfinite(traced.poses[i + 1].heading) || !is_finite(world))
            return std::nullopt;
    }
    return world;
}

// Each line as a view draws it, for the robot that drives it there; drawn
// says which lines the view draws.
view_lines lines_in_view(const view& v, const traced_plan& traced, const motion_plan_lines& plan,
                         const std::array<bool, 5>& drawn)
{
    view_lines lines{};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const pose& start = traced.poses[i];
        const point at = on_screen(v, {start.x, start.y});
        lines[i].start = {at.x, at.y, start.heading};
        lines[i].shown = drawn[i] && near_view(v, {start.x, start.y});
        if (lines[i].shown && !traced.pieces[i].empty())
            lines[i].data = line_data(v, traced.pieces[i], plan[i]);
    }
    return lines;
}

screen_pose end_on_screen(const view& v, const traced_plan& traced)
{
    const pose& end = traced.poses[5];
    const point at = on_screen(v, {end.x, end.y});
    return {at.x, at.y, end.heading};
}

// The lines the inset draws in full, as inset_lines draws them.
std::array<bool, 5> drawn_in_inset(const view& v, const traced_plan& traced,
                                   const std::array<bool, 5>& small)
{
    std::array<bool, 5> drawn{};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool neighbour = (i > 0 && small[i - 1]) || (i + 1 < drawn.size() && small[i + 1]);
        drawn[i] =
            traced.pieces[i].empty() || ((small[i] || neighbour) && near_view(v, traced.pieces[i]));
    }
    return drawn;
}

std::string inset_robot(const inset& detail, const traced_plan& traced,
                        const motion_plan_lines& plan, const std::array<bool, 5>& small,
                        const std::optional<timetable>& times)
{
    if (!times)
        return {};
    const view& v = detail.shown;
    std::string markup = moving_robot(
        lines_in_view(v, traced, plan, drawn_in_inset(v, traced, small)), plan, *times);
    if (near_view(v, {traced.poses[5].x, traced.poses[5].y}))
        markup += still_robot(end_on_screen(v, traced), *times);
    return markup;
}

// The main view's robot, the clock below the caption and the pointer at
// the legend's rows.
std::string animation_markup(const view& v, const traced_plan& traced,
                             const motion_plan_lines& plan, const timetable& times)
{
    std::array<bool, 5> all{};
    all.fill(true);
    std::array<double, 5> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = drawing_height + static_cast<double>(i + 1) * caption_line - 6;
    return moving_robot(lines_in_view(v, traced, plan, all), plan, times) +
           still_robot(end_on_screen(v, traced), times) + legend_pointer(margin - 4, rows, times) +
           plan_clock(margin, height + 14, plan, times);
}

bool all_on_screen(const view& v, const traced_plan& traced)
{
    for (const std::vector<place>& pieces : traced.pieces)
        for (const place& p : pieces) {
            const point s = on_screen(v, p);
            if (!std::isfinite(s.x) || !std::isfinite(s.y))
                return false;
        }
    return true;
}

} // namespace

picture draw_plan(const motion_plan_lines& plan, std::optional<double> playing)
{
    traced_plan traced{};
    const std::optional<extent> world = trace(plan, traced);
    if (!world)
        return {{}, "the path is too large to draw"};
    const view v = fit(*world, {margin, margin, width - margin, drawing_height - margin});
    if (!all_on_screen(v, traced))
        return {{}, "the path is too large to draw"};
    std::array<bool, 5> small{};
    const std::optional<inset> detail = inset_for(v, traced, plan, small);
    std::array<bool, 5> too_small{};
    std::vector<box> taken;
    const std::optional<timetable> times =
        playing ? std::optional(schedule(plan, *playing)) : std::nullopt;
    // The clock takes a row of its own below the caption.
    std::string svg = fmt::format(svg_head, width, times ? height + caption_line : height);
    if (playing)
        svg += play_clock(*playing);
    svg += motions_markup(v, traced, plan);
    if (detail) {
        svg += inset_locator(v, *detail) +
               inset_markup(*detail, traced, plan, small,
                            inset_robot(*detail, traced, plan, small, times));
        taken.push_back(detail->frame);
        for (std::size_t i = 0; i < plan.size(); ++i)
            too_small[i] = small[i] && span_on_screen(extent_of_line(traced, i, plan[i]),
                                                      detail->shown.scale) < visible;
    }
    svg += markers(v, traced, plan[3], taken);
    svg += scale_bar(v, {margin, drawing_height - margin / 2}, 160);
    svg += caption(plan, too_small);
    if (times)
        svg += animation_markup(v, traced, plan, *times);
    svg += "</svg>\n";
    return {svg, {}};
}
