// The caption's words: each plan line described in the plan's own terms,
// and the population read back from the printed digits.
#include "caption.hpp"
#include "geometry.hpp"
#include "read_back.hpp"
#include "readable_numbers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

// How far apart, in pixels, two drawings of a line can be told apart.
constexpr double shown_difference = 0.5;

// An amount known to within error, with only the digits that error leaves.
std::string known_digits(double value, double error)
{
    // No digit survives an error as large as the value: to the digits
    // there are, it is nothing.
    if (!(std::fabs(value) > error))
        return "0";
    const double digits = std::floor(std::log10(std::fabs(value) / std::max(error, 1e-300)));
    return readable(value, static_cast<int>(std::clamp(digits, 1.0, 6.0)));
}

// An angle in radians, as whole turns and the rest while they are whole
// numbers a person reads; "1 turn" when nothing is left over.
std::string angle_amount(double size, double error)
{
    if (!(size >= two_pi && error < two_pi && size < 1e15))
        return known_digits(size, error) + " rad";
    const double turns = std::floor(size / two_pi);
    const std::string rest = known_digits(size - turns * two_pi, error);
    const std::string whole = fmt::format("{} turn{}", readable(turns, 16), turns == 1 ? "" : "s");
    return rest == "0" ? whole : fmt::format("{} and {} rad", whole, rest);
}

// How far a line turns, in words: to the digits that the printed turn
// rate and duration carry, or exact when the population is known.  The
// robot drives the printed plan, and so does the drawing: where that
// turns visibly otherwise than the population says, both are given.
std::string turning(const plan_segment& motion, std::optional<std::int32_t> exact,
                    double pixels_per_radian)
{
    const double angle = sweep(motion);
    const double size = std::fabs(angle);
    const char* way = angle > 0 ? " counter-clockwise" : angle < 0 ? " clockwise" : "";
    if (!exact) {
        const double error =
            size * (0.5e-6 / std::fabs(motion.turn_rate) + 0.5e-6 / std::fabs(motion.duration));
        return angle_amount(size, error) + way;
    }
    const std::string encoded = angle_amount(*exact, 1e-9);
    if (std::fabs(size - *exact) * pixels_per_radian <= shown_difference)
        return encoded + way;
    return fmt::format("{} rad as printed (the population encodes {}){}", readable(size, 6),
                       encoded, way);
}

// The radius of an arc, and the population's where it differs visibly.
std::string radius_words(double drawn, std::optional<double> exact, double scale)
{
    if (!exact)
        return readable(drawn, 6);
    if (std::fabs(drawn - *exact) * scale <= shown_difference)
        return readable(*exact, 6);
    return fmt::format("{} as printed (the population encodes {})", readable(drawn, 6),
                       readable(*exact, 6));
}

// What the population says of an arc: its angle in whole radians and its
// radius.
struct encoded_arc {
    std::optional<std::int32_t> angle;
    std::optional<double> radius;
};

// What one line does, in words, drawn at scale pixels to the unit.
std::string describe(const plan_segment& motion, bool is_end, const encoded_arc& exact,
                     double scale)
{
    if (is_end)
        return "end of the plan";
    if (!moves(motion))
        return sweep(motion) != 0 ? "turn on the spot through " + turning(motion, {}, 0)
                                  : "no motion";
    const double length = run_length(motion);
    const std::string direction = length < 0 ? " backwards" : "";
    const double radius = std::fabs(length / sweep(motion));
    if (sweep(motion) == 0 || !std::isfinite(radius))
        return fmt::format("straight run{} of length {}", direction,
                           readable(std::fabs(length), 6));
    return fmt::format("arc{} of radius {} through {}", direction,
                       radius_words(radius, exact.radius, scale),
                       turning(motion, exact.angle, radius * scale));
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
        return {fmt::format("Population encoded: {}", fitting.front().population)};
    const std::string why = "the printed digits cannot tell which";
    if (fitting.size() > 8)
        return {fmt::format("Population encoded: one of {} from {} to {}; {}", fitting.size(),
                            fitting.front().population, fitting.back().population, why)};
    std::string list = fmt::format("{}", fitting.front().population);
    for (std::size_t i = 1; i < fitting.size(); ++i)
        list += fmt::format("{}{}", i + 1 == fitting.size() ? " or " : ", ", fitting[i].population);
    return {fmt::format("Population encoded: one of {}; {}:", fitting.size(), why), list};
}

} // namespace

caption_words caption_for(const motion_plan_lines& plan, const population_reading& reading,
                          const line_views& shown)
{
    const per_line<encoded_arc> arcs = encoded_arcs(reading.fitting);
    caption_words words;
    for (std::size_t i = 0; i < plan.size(); ++i)
        words.lines[i] = fmt::format("Line {}: {}{}", i + 1,
                                     describe(plan[i], i == end_line, arcs[i], shown.scale[i]),
                                     shown.too_small[i] ? " (too small to draw)" : "");
    words.population = describe(reading);
    return words;
}
