#include "path.hpp"
#include "dialogue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim_end(std::string_view text)
{
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool only_blanks(std::string_view text)
{
    return trim_end(text).empty();
}

// Takes the text up to the next line end, or the rest of it.
std::string_view take_line(std::string_view& text)
{
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
}

std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (true) {
        while (!line.empty() && is_blank(line.front()))
            line.remove_prefix(1);
        if (line.empty())
            return fields;
        std::size_t end = 0;
        while (end < line.size() && !is_blank(line[end]))
            ++end;
        fields.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

// A field as it can be shown in a message on a terminal: control bytes and
// very long fields would garble the line.
std::string quoted(std::string_view field)
{
    constexpr std::size_t shown = 40;
    std::string text = "'";
    for (const char c : field.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
            continue;
        }
        char escaped[8];
        (void)std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        text += escaped;
    }
    return text + (field.size() > shown ? "...'" : "'");
}

bool parse_real(std::string_view field, double& value)
{
    const std::string terminated(field); // strtod wants a terminated string
    char* end = nullptr;
    value = std::strtod(terminated.c_str(), &end);
    return end == terminated.c_str() + terminated.size();
}

std::string line_error(int line, const std::string& why)
{
    return "line " + std::to_string(line) + ": " + why;
}

// Reads one plan line into segment, or says what is wrong with it.
std::string read_plan_line(std::string_view line, int number, plan_segment& segment)
{
    const std::vector<std::string_view> fields = split_fields(line);
    if (fields.size() != 3)
        return line_error(number, "expected 3 numbers, found " + std::to_string(fields.size()));
    double values[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!parse_real(fields[i], values[i]))
            return line_error(number, quoted(fields[i]) + " is not a number");
        if (std::isnan(values[i]))
            return line_error(number, "not-a-number cannot be drawn");
        if (std::isinf(values[i]))
            return line_error(number, "an infinite value cannot be drawn");
    }
    segment = {values[0], values[1], values[2]};
    return {};
}

} // namespace

plan_reading read_plan(std::string_view text)
{
    plan_reading reading{};
    for (const std::string_view prompt : {speed_prompt, population_prompt})
        if (text.starts_with(prompt))
            text.remove_prefix(prompt.size());
    text = trim_end(text);
    if (text.ends_with(closing_message))
        text.remove_suffix(std::string_view(closing_message).size());
    int number = 0;
    for (plan_segment& segment : reading.plan) {
        if (only_blanks(text)) {
            reading.error = number == 0 ? "no plan in the input"
                                        : "the input ends after line " + std::to_string(number) +
                                              "; a plan has 5 lines";
            return reading;
        }
        reading.error = read_plan_line(take_line(text), ++number, segment);
        if (!reading.error.empty())
            return reading;
    }
    const plan_segment& end = reading.plan[4];
    if (end.speed != 0 || end.turn_rate != 0 || end.duration != 0)
        reading.error = line_error(5, "a plan ends with the line 0 0 0");
    else if (!only_blanks(text))
        reading.error = line_error(6, "text after the end of the plan");
    return reading;
}

bool moves(const plan_segment& motion)
{
    return motion.speed != 0 && motion.duration != 0;
}

place arc_centre(const pose& from, const plan_segment& motion)
{
    // Negative when the centre lies to the right of the robot.
    const double radius = motion.speed / motion.turn_rate;
    return {from.x - radius * std::sin(from.heading), from.y + radius * std::cos(from.heading)};
}

pose drive(const pose& from, const plan_segment& motion)
{
    const double heading = from.heading + motion.turn_rate * motion.duration;
    if (!moves(motion))
        return {from.x, from.y, heading};
    if (motion.turn_rate == 0) {
        const double length = motion.speed * motion.duration;
        return {from.x + length * std::cos(heading), from.y + length * std::sin(heading), heading};
    }
    // Negative when the centre lies to the right of the robot.
    const double radius = motion.speed / motion.turn_rate;
    return {from.x + radius * (std::sin(heading) - std::sin(from.heading)),
            from.y - radius * (std::cos(heading) - std::cos(from.heading)), heading};
}

extent extent_of(const pose& start)
{
    return {start.x, start.y, start.x, start.y};
}

namespace {

void include(extent& box, double x, double y)
{
    box.min_x = std::min(box.min_x, x);
    box.min_y = std::min(box.min_y, y);
    box.max_x = std::max(box.max_x, x);
    box.max_y = std::max(box.max_y, y);
}

} // namespace

void widen_for(extent& box, const pose& from, const plan_segment& motion)
{
    const pose to = drive(from, motion);
    include(box, to.x, to.y);
    if (!moves(motion) || motion.turn_rate == 0)
        return;
    // An arc can bulge past its ends: wherever it crosses due east, north,
    // west or south of its centre.
    const place centre = arc_centre(from, motion);
    const double size = std::fabs(motion.speed / motion.turn_rate);
    const double quarter = std::numbers::pi / 2;
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    // A path that ran off to infinity has no bulge to add; the box already
    // says it cannot be drawn.
    if (!std::isfinite(start))
        return;
    const double sweep = motion.turn_rate * motion.duration;
    const bool whole_turn = std::fabs(sweep) >= 2 * std::numbers::pi;
    const auto first =
        static_cast<int>(whole_turn ? 0 : std::ceil(std::min(start, start + sweep) / quarter));
    const auto last =
        static_cast<int>(whole_turn ? 3 : std::floor(std::max(start, start + sweep) / quarter));
    for (int k = first; k <= last; ++k) {
        const double direction = k * quarter;
        include(box, centre.x + size * std::round(std::cos(direction)),
                centre.y + size * std::round(std::sin(direction)));
    }
}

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
           plan[3].speed == 0 && plan[3].turn_rate == 0.1 && plan[3].duration == 20;
}

constexpr std::int32_t most_major = INT32_MAX / 25000 + 1;

void note(population_reading& reading, std::int64_t population)
{
    const auto value = static_cast<std::int32_t>(population);
    reading.lowest = reading.fits == 0 ? value : std::min(reading.lowest, value);
    reading.highest = reading.fits == 0 ? value : std::max(reading.highest, value);
    ++reading.fits;
}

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
void try_minor_count(population_reading& reading, const arcs& a, interval populations,
                     std::int32_t minor_count, std::int32_t residue)
{
    const double rest = (minor_count - 1) * 8000.0 + residue;
    const interval minor_angle = product(a.minor_rate, a.minor_duration);
    if (rest >= 25000 || minor_angle.low > minor_count || minor_angle.high < minor_count)
        return;
    interval majors = {1, most_major};
    const double count = minor_count;
    majors = meet(majors, product(quotient(a.major_duration, a.minor_duration), {count, count}));
    majors = meet(majors, product(a.major_rate, a.major_duration));
    majors =
        meet(majors, {(populations.low - rest) / 25000 + 1, (populations.high - rest) / 25000 + 1});
    if (is_empty(majors))
        return;
    const auto first = static_cast<std::int32_t>(std::ceil(majors.low));
    const auto last = static_cast<std::int32_t>(std::floor(majors.high));
    for (std::int32_t major = first; major <= last; ++major) {
        const std::int64_t population =
            std::int64_t{major - 1} * 25000 + static_cast<std::int64_t>(rest);
        if (population > INT32_MAX)
            return;
        if (fits(a, major, minor_count, arc_radius(static_cast<std::int32_t>(population))))
            note(reading, population);
    }
}

} // namespace

population_reading read_population(const motion_plan_lines& plan)
{
    population_reading reading{};
    if (!has_plan_shape(plan))
        return reading;
    const double thousandths = plan[2].duration * 1000;
    const double residue = std::round(thousandths);
    if (std::fabs(thousandths - residue) > 1e-6 || residue < 0 || residue >= 8000)
        return reading;
    for (const double sign : {1.0, -1.0}) {
        if (sign * plan[0].speed < 0)
            continue;
        const arcs a = arcs_for_sign(plan, sign);
        if (any_empty(a))
            continue;
        const interval populations = populations_by_radius(a);
        for (std::int32_t minor_count = 1; minor_count <= 4; ++minor_count)
            try_minor_count(reading, a, populations, minor_count,
                            static_cast<std::int32_t>(residue));
    }
    return reading;
}
