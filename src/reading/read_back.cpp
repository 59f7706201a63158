// The population read-back: interval arithmetic on the encoder's rules
// proposes the populations that could have printed a plan's six-decimal
// digits, and recomputing each plan decides which of them fit.
#include "read_back.hpp"
#include "plan_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A real that was printed with six decimals lies within half of the last
// digit of its text.  Intervals are widened a little past what each bound
// strictly needs, to cover the parse and the arithmetic on them, so they
// only propose: recomputing the plan in fitting_speed() has the last word.
struct interval {
    double low;
    double high;
};

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double slack = 1e-12;

interval printed(double value)
{
    const double half_digit = 0.5e-6 * (1 + 1e-9) + std::fabs(value) * 1e-15;
    return {std::max(value - half_digit, 0.0), value + half_digit};
}

interval meet(interval a, interval b)
{
    return {std::max(a.low, b.low), std::min(a.high, b.high)};
}

// Also when a bound is not-a-number, which no value can meet.
bool is_empty(interval i)
{
    return !(i.low <= i.high);
}

interval widened(interval i)
{
    return {i.low * (1 - slack), i.high * (1 + slack)};
}

// Of two intervals of non-negative reals.
interval product(interval a, interval b)
{
    return widened({a.low * b.low, a.high * b.high});
}

interval quotient(interval a, interval b)
{
    return widened({b.high > 0 ? a.low / b.high : 0, b.low > 0 ? a.high / b.low : infinity});
}

// The printed values of the two arcs, each with the sign it has when the
// speed is positive, so that one check serves plans driven either way.
struct arcs {
    interval speed;
    interval major_duration;
    interval major_rate;
    interval minor_duration;
    interval minor_rate;
};

arcs arcs_for_sign(const motion_plan_lines& plan, double sign)
{
    const plan_segment& major = plan[major_arc_line];
    const plan_segment& minor = plan[minor_arc_line];
    return {printed(sign * major.speed), printed(sign * major.duration),
            printed(sign * major.turn_rate), printed(sign * minor.duration),
            printed(-sign * minor.turn_rate)};
}

bool any_empty(const arcs& a)
{
    return is_empty(a.speed) || is_empty(a.major_duration) || is_empty(a.major_rate) ||
           is_empty(a.minor_duration) || is_empty(a.minor_rate);
}

// Whether one speed could have printed all of the arcs' values, for these
// counts and the radius that their population gives, give or take slack.
bool may_fit(const arcs& a, std::int32_t major_count, std::int32_t minor_count, double radius)
{
    const double major_distance = major_count * radius;
    const double minor_distance = minor_count * radius;
    interval speed = a.speed;
    speed = meet(speed, quotient({major_distance, major_distance}, a.major_duration));
    speed = meet(speed, quotient({minor_distance, minor_distance}, a.minor_duration));
    speed = meet(speed, product(a.major_rate, {radius, radius}));
    speed = meet(speed, product(a.minor_rate, {radius, radius}));
    return !is_empty(speed) && speed.high > 0;
}

bool has_plan_shape(const motion_plan_lines& plan)
{
    const double speed = plan[major_arc_line].speed;
    const plan_segment& straight = plan[straight_line];
    const plan_segment& spot_turn = plan[spot_turn_line];
    return plan[minor_arc_line].speed == speed && straight.speed == speed &&
           straight.turn_rate == 0 && spot_turn.speed == 0 &&
           spot_turn.turn_rate == spot_turn_rate && spot_turn.duration == spot_turn_duration;
}

constexpr std::int32_t most_major = INT32_MAX / major_step + 1;

// The populations whose arc radius, the cube root plus one, the speed over
// either turn rate allows.
interval populations_by_radius(const arcs& a)
{
    const interval radius = meet(quotient(a.speed, a.major_rate), quotient(a.speed, a.minor_rate));
    const auto cube = [](double r) {
        return r > 1 ? (r - 1) * (r - 1) * (r - 1) : 0;
    };
    return {cube(radius.low) * (1 - 1e-9) - 1, cube(radius.high) * (1 + 1e-9) + 1};
}

// Every major count that the printed values allow with this minor count.
// The ratio of the arcs' durations keeps nearly all their digits, since the
// arcs share one radius and one speed; the radius and each arc's angle
// narrow the search further where the durations have few digits.
void try_minor_count(std::vector<std::int32_t>& proposed, const arcs& a, interval populations,
                     std::int32_t minor_count, std::int32_t residue)
{
    const double rest = static_cast<double>(minor_count - 1) * minor_step + residue;
    const interval minor_angle = product(a.minor_rate, a.minor_duration);
    if (rest >= major_step || minor_angle.low > minor_count || minor_angle.high < minor_count)
        return;
    interval majors = {1, most_major};
    const double count = minor_count;
    majors = meet(majors, product(quotient(a.major_duration, a.minor_duration), {count, count}));
    majors = meet(majors, product(a.major_rate, a.major_duration));
    majors = meet(majors, {(populations.low - rest) / major_step + 1,
                           (populations.high - rest) / major_step + 1});
    if (is_empty(majors))
        return;
    const auto first = static_cast<std::int32_t>(std::ceil(majors.low));
    const auto last = static_cast<std::int32_t>(std::floor(majors.high));
    for (std::int32_t major = first; major <= last; ++major) {
        const std::int64_t population =
            std::int64_t{major - 1} * major_step + static_cast<std::int64_t>(rest);
        if (population > INT32_MAX)
            return;
        if (may_fit(a, major, minor_count, arc_radius(static_cast<std::int32_t>(population))))
            proposed.push_back(static_cast<std::int32_t>(population));
    }
}

// The plan with lines 1 to 3 read back from their six-decimal text, the
// digits that decide whether a population fits.
motion_plan_lines as_printed(const motion_plan_lines& plan, const printed_lines& printed)
{
    motion_plan_lines values = plan;
    for (std::size_t line = major_arc_line; line <= straight_line; ++line) {
        const auto& fields = printed.at(line);
        values.at(line) = {std::strtod(fields[0].c_str(), nullptr),
                           std::strtod(fields[1].c_str(), nullptr),
                           std::strtod(fields[2].c_str(), nullptr)};
    }
    return values;
}

// Every population that the printed values allow, give or take slack.
std::vector<std::int32_t> candidates(const motion_plan_lines& plan)
{
    std::vector<std::int32_t> proposed;
    const double thousandths = plan[straight_line].duration / residue_unit;
    const double residue = std::round(thousandths);
    if (std::fabs(thousandths - residue) > 1e-6 || residue < 0 || residue >= minor_step)
        return proposed;
    for (const double sign : {1.0, -1.0}) {
        if (sign * plan[major_arc_line].speed < 0)
            continue;
        const arcs a = arcs_for_sign(plan, sign);
        if (any_empty(a))
            continue;
        const interval populations = populations_by_radius(a);
        for (std::int32_t minor_count = 1; minor_count <= 4; ++minor_count)
            try_minor_count(proposed, a, populations, minor_count,
                            static_cast<std::int32_t>(residue));
    }
    // A speed that prints as zero is tried both ways and can be proposed twice.
    std::sort(proposed.begin(), proposed.end());
    proposed.erase(std::unique(proposed.begin(), proposed.end()), proposed.end());
    return proposed;
}

} // namespace

population_reading read_population(const motion_plan_lines& plan)
{
    const printed_lines printed = printed_fields(plan);
    const motion_plan_lines values = as_printed(plan, printed);
    population_reading reading{has_plan_shape(values), {}};
    if (!reading.has_shape)
        return reading;
    const speed_run speeds = speed_field_run(printed);
    for (const std::int32_t population : candidates(values))
        if (const auto speed_limit = fitting_speed(printed, speeds, population))
            reading.fitting.push_back({population, *speed_limit});
    return reading;
}
