// The caption's words: each plan line described in the plan's own terms,
// and the population read back from the printed digits.
#include "caption.hpp"
#include "geometry.hpp"
#include "read_back.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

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
    std::array<std::optional<std::int32_t>, 5> angles{};
    angles[major_arc_line] = counts.major;
    angles[minor_arc_line] = counts.minor;
    return angles;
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

} // namespace

caption_words caption_for(const motion_plan_lines& plan, const std::array<bool, 5>& too_small)
{
    const std::vector<std::int32_t> fitting = read_population(plan);
    const auto exact = exact_angles(fitting);
    // The arcs' radius too is the population's, not the printed digits'.
    const std::optional<double> radius =
        fitting.size() == 1 ? std::optional<double>(arc_radius(fitting.front())) : std::nullopt;
    caption_words words;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool is_arc = i == major_arc_line || i == minor_arc_line;
        words.lines[i] =
            fmt::format("Line {}: {}{}", i + 1,
                        describe(plan[i], i == end_line, exact[i], is_arc ? radius : std::nullopt),
                        too_small[i] ? " (too small to draw)" : "");
    }
    words.population = describe(fitting);
    return words;
}
