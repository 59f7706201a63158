// The population read-back: which populations could have printed a
// plan's six-decimal digits, by interval arithmetic on the encoder's rules.
#include "read_back.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A real that was printed with six decimals lies within half of the last
// digit of its text.  Intervals are widened a little past what each bound
// strictly needs, to cover the parse and the arithmetic on them: the exact
// check in fits() has the last word.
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
    return {printed(sign * plan[0].speed), printed(sign * plan[0].duration),
            printed(sign * plan[0].turn_rate), printed(sign * plan[1].duration),
            printed(-sign * plan[1].turn_rate)};
}

bool any_empty(const arcs& a)
{
    return is_empty(a.speed) || is_empty(a.major_duration) || is_empty(a.major_rate) ||
           is_empty(a.minor_duration) || is_empty(a.minor_rate);
}

// Whether one speed could have printed all of the arcs' values, for these
// counts and the radius that their population gives.
bool fits(const arcs& a, std::int32_t major_count, std::int32_t minor_count, double radius)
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
    const double speed = plan[0].speed;
    return plan[1].speed == speed && plan[2].speed == speed && plan[2].turn_rate == 0 &&
           plan[3].speed == 0 && plan[3].turn_rate == spot_turn_rate &&
           plan[3].duration == spot_turn_duration;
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
void try_minor_count(std::vector<std::int32_t>& fitting, const arcs& a, interval populations,
                     std::int32_t minor_count, std::int32_t residue)
{
    const double rest = (minor_count - 1) * double{minor_step} + residue;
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
        if (fits(a, major, minor_count, arc_radius(static_cast<std::int32_t>(population))))
            fitting.push_back(static_cast<std::int32_t>(population));
    }
}

} // namespace

std::vector<std::int32_t> read_population(const motion_plan_lines& plan)
{
    std::vector<std::int32_t> fitting;
    if (!has_plan_shape(plan))
        return fitting;
    const double thousandths = plan[2].duration / residue_unit;
    const double residue = std::round(thousandths);
    if (std::fabs(thousandths - residue) > 1e-6 || residue < 0 || residue >= minor_step)
        return fitting;
    for (const double sign : {1.0, -1.0}) {
        if (sign * plan[0].speed < 0)
            continue;
        const arcs a = arcs_for_sign(plan, sign);
        if (any_empty(a))
            continue;
        const interval populations = populations_by_radius(a);
        for (std::int32_t minor_count = 1; minor_count <= 4; ++minor_count)
            try_minor_count(fitting, a, populations, minor_count,
                            static_cast<std::int32_t>(residue));
    }
    // A speed that prints as zero is tried both ways and can fit twice.
    std::sort(fitting.begin(), fitting.end());
    fitting.erase(std::unique(fitting.begin(), fitting.end()), fitting.end());
    return fitting;
}
