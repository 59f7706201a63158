// The caption's words: each plan line described in the plan's own terms,
// and the population read back from the printed digits.
#include "caption.hpp"
#include "geometry.hpp"
#include "read_back.hpp"
#include "readable_numbers.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// How far apart, in pixels, two drawings of a line can be told apart, and
// in radians two directions of the robot's at the end of one.
constexpr double shown_difference = 0.5;
constexpr double shown_direction = 0.01;

// A whole number of radians that the population encodes, as whole turns
// and the rest when it holds a turn; "1 turn" when nothing is left over.
std::string encoded_angle(std::int32_t radians)
{
    if (radians < two_pi)
        return fmt::format("{} rad", radians);
    return turns_words(radians, 6);
}

// Which way a turn goes, for its words.
const char* way_of(double angle)
{
    return angle > 0 ? " counter-clockwise" : " clockwise";
}

// An angle as the robot drives it and the picture draws it: the printed
// rate times the printed duration, to six significant digits.
std::string drawn_angle(double radians)
{
    return readable(radians, 6) + " rad";
}

// What the population says of an arc: its angle in whole radians and its
// radius.
struct encoded_arc {
    std::optional<std::int32_t> angle;
    std::optional<double> radius;
};

// Whether an arc as the population encodes it looks in the drawing as the
// arc drawn: the radius within half a pixel, the robot's direction at its
// end within a hundredth of a radian, and the same whole turns.
bool looks_the_same(double radius, double radians, const encoded_arc& exact, double scale)
{
    return exact.angle && exact.radius &&
           std::fabs(radius - *exact.radius) * scale <= shown_difference &&
           std::fabs(normal_heading(radians - *exact.angle)) <= shown_direction &&
           std::floor(radians / two_pi) == std::floor(*exact.angle / two_pi);
}

// An arc in words: the population's figures where they look as the
// drawing does; otherwise the drawn ones, all of them, and the population's
// after them.
std::string arc_words(double radius, double angle, const encoded_arc& exact, double scale)
{
    const double radians = std::fabs(angle);
    const char* way = way_of(angle);
    if (looks_the_same(radius, radians, exact, scale))
        return fmt::format("radius {} through {}{}", readable(*exact.radius, 6),
                           encoded_angle(*exact.angle), way);
    std::string words =
        fmt::format("radius {} through {}{}", readable(radius, 6), drawn_angle(radians), way);
    if (exact.angle && exact.radius)
        words += fmt::format(" (the population encodes radius {} through {})",
                             readable(*exact.radius, 6), encoded_angle(*exact.angle));
    return words;
}

// What one line does, in words, drawn at scale pixels to the unit: each
// figure from the values the picture draws, the fields as read.
std::string describe(const plan_segment& motion, bool is_end, const encoded_arc& exact,
                     double scale)
{
    if (is_end)
        return "end of the plan";
    const double angle = sweep(motion);
    if (!moves(motion)) {
        if (angle == 0)
            return "no motion";
        return fmt::format("turn on the spot through {}{}", drawn_angle(std::fabs(angle)),
                           way_of(angle));
    }
    const double length = run_length(motion);
    const std::string direction = length < 0 ? " backwards" : "";
    const double radius = std::fabs(length / angle);
    if (angle == 0 || !std::isfinite(radius))
        return fmt::format("straight run{} of length {}", direction,
                           readable(std::fabs(length), 6));
    return fmt::format("arc{} of {}", direction, arc_words(radius, angle, exact, scale));
}

// The arcs as the population encodes them, when it is known.
per_line<encoded_arc> encoded_arcs(const std::vector<population_fit>& fitting)
{
    per_line<encoded_arc> arcs{};
    if (fitting.size() != 1)
        return arcs;
    const std::int32_t population = fitting.front().population;
    const encoded_counts counts = arc_counts(population);
    const double radius = arc_radius(population);
    arcs[major_arc_line] = {counts.major, radius};
    arcs[minor_arc_line] = {counts.minor, radius};
    return arcs;
}

std::vector<std::string> describe(const population_reading& reading)
{
    const std::vector<population_fit>& fitting = reading.fitting;
    if (!reading.has_shape)
        return {"Population: none encoded; this is not the shape of a plan that encodes one"};
    if (fitting.empty())
        return {"Population: none encoded; no population's plan prints these numbers"};
    if (fitting.size() == 1)
        return {"Population encoded: " + whole_number(fitting.front().population)};
    const std::string why = "the printed digits cannot tell which";
    if (fitting.size() > 8)
        return {fmt::format("Population encoded: one of {} from {} to {}; {}", fitting.size(),
                            whole_number(fitting.front().population),
                            whole_number(fitting.back().population), why)};
    std::string list = whole_number(fitting.front().population);
    for (std::size_t i = 1; i < fitting.size(); ++i)
        list += (i + 1 == fitting.size() ? " or " : ", ") + whole_number(fitting[i].population);
    return {fmt::format("Population encoded: one of {}; {}:", fitting.size(), why), list};
}

} // namespace

caption_words caption_for(const motion_plan_lines& plan, const population_reading& reading,
                          const lines_shown& shown)
{
    const per_line<encoded_arc> arcs = encoded_arcs(reading.fitting);
    caption_words words;
    for (std::size_t i = 0; i < plan.size(); ++i)
        words.lines[i] = fmt::format("Line {}: {}{}", i + 1,
                                     describe(plan[i], i == end_line, arcs[i], shown.scale[i]),
                                     shown.too_small[i] ? " (too small to draw)"
                                     : shown.crowded[i] ? " (too crowded to see clearly)"
                                                        : "");
    words.population = describe(reading);
    return words;
}
