// Whether a population fits a plan: a speed at which the encoder itself
// prints the plan's first three lines, found by bisection over the speeds.
#include "plan_fit.hpp"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// For doubles of one sign the bit pattern of the magnitude is in value
// order, from the smallest subnormal up to the largest finite double.
constexpr std::uint64_t smallest_magnitude = 1;
constexpr std::uint64_t past_largest_magnitude = 0x7ff0000000000000; // infinity's

double speed_at(bool negative, std::uint64_t magnitude)
{
    const auto value = std::bit_cast<double>(magnitude);
    return negative ? -value : value;
}

bool is_negative(std::string_view printed)
{
    return printed.starts_with('-');
}

std::string_view magnitude_of(std::string_view printed)
{
    return is_negative(printed) ? printed.substr(1) : printed;
}

// Orders two six-decimal magnitudes as the numbers they write: neither has
// a leading zero before its integral digits, so the longer is the larger.
int compare_magnitudes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// One field of the first two lines, by line and by column.
struct field {
    std::size_t line;
    std::size_t column;
};

constexpr std::size_t speed_column = 0;
constexpr std::size_t rate_column = 1;
constexpr std::size_t duration_column = 2;

double value_of(const std::array<plan_segment, 3>& lines, field f)
{
    const plan_segment& segment = lines.at(f.line);
    return f.column == speed_column  ? segment.speed
           : f.column == rate_column ? segment.turn_rate
                                     : segment.duration;
}

// With the population fixed, a faster speed prints a larger speed and
// turn rates but shorter durations, on either side of zero alike.
bool shrinks_with_speed(field f)
{
    return f.column == duration_column;
}

// The second arc turns the other way: its rate has the opposite sign.
bool prints_negative(field f, bool negative_speed)
{
    return f.line == minor_arc_line && f.column == rate_column ? !negative_speed : negative_speed;
}

// A target field's magnitude, as text and as the number it writes.
struct magnitude_text {
    std::string_view text;
    double value;
};

// How a magnitude prints against the target's text: -1 below, 0 the same,
// 1 above.  One further from the target's value than a whole last digit,
// and the error of that value, cannot print as the target, so it is placed
// by value, without printing what may be hundreds of digits.
int printed_order(double magnitude, const magnitude_text& target)
{
    const double margin = 1e-6 + target.value * 1e-15;
    if (magnitude < target.value - margin)
        return -1;
    // A duration runs to infinity at the smallest speeds, a rate at the largest.
    if (magnitude > target.value + margin)
        return 1;
    return compare_magnitudes(format_field(magnitude), target.text);
}

// Where the field, printed at this speed, lies against the target: -1
// before its run of speeds, 0 in it, 1 past it.
int place_in_run(field f, const magnitude_text& target, bool negative, std::uint64_t magnitude,
                 std::int32_t population)
{
    const double value = value_of(build_plan(speed_at(negative, magnitude), population), f);
    const int order = printed_order(std::fabs(value), target);
    return shrinks_with_speed(f) ? -order : order;
}

// The first magnitude in [first, end) whose place is at least least, or
// end; places grow along the range.
std::uint64_t first_placed(field f, const magnitude_text& target, const speed_run& range,
                           std::int32_t population, int least)
{
    std::uint64_t first = range.first;
    std::uint64_t end = range.end;
    while (first < end) {
        const std::uint64_t middle = first + (end - first) / 2;
        if (place_in_run(f, target, range.negative, middle, population) >= least)
            end = middle;
        else
            first = middle + 1;
    }
    return first;
}

// The part of range at which the field prints as target.
speed_run narrowed(const speed_run& range, field f, const printed_lines& target,
                   std::int32_t population)
{
    const std::string& printed = target.at(f.line).at(f.column);
    if (is_negative(printed) != prints_negative(f, range.negative))
        return {range.negative, range.first, range.first};
    const std::string_view text = magnitude_of(printed);
    const magnitude_text magnitude = {text, std::strtod(std::string(text).c_str(), nullptr)};
    const std::uint64_t first = first_placed(f, magnitude, range, population, 0);
    const std::uint64_t end =
        first_placed(f, magnitude, {range.negative, first, range.end}, population, 1);
    return {range.negative, first, end};
}

// Of the magnitudes in [first, end), the one with the most trailing zero
// bits: the shortest to write, and for a speed that a person typed, often
// that speed itself.
std::uint64_t roundest(std::uint64_t first, std::uint64_t end)
{
    for (int zeros = 63; zeros > 0; --zeros) {
        const std::uint64_t step = std::uint64_t{1} << zeros;
        const std::uint64_t multiple = (first + step - 1) / step * step;
        if (multiple < end)
            return multiple;
    }
    return first;
}

std::string line_text(const std::array<std::string, 3>& fields)
{
    return fields[0] + ' ' + fields[1] + ' ' + fields[2] + '\n';
}

} // namespace

printed_lines printed_fields(const motion_plan_lines& plan)
{
    printed_lines printed;
    for (std::size_t line = 0; line < printed.size(); ++line)
        printed.at(line) = {format_field(plan.at(line).speed),
                            format_field(plan.at(line).turn_rate),
                            format_field(plan.at(line).duration)};
    return printed;
}

speed_run speed_field_run(const printed_lines& target)
{
    const bool negative = is_negative(target[major_arc_line][speed_column]);
    const speed_run every_speed = {negative, smallest_magnitude, past_largest_magnitude};
    // The population does not change the speed; any one will do.
    return narrowed(every_speed, {major_arc_line, speed_column}, target, 0);
}

std::optional<double> fitting_speed(const printed_lines& target, const speed_run& speeds,
                                    std::int32_t population)
{
    speed_run range = speeds;
    for (const field f :
         {field{major_arc_line, rate_column}, field{major_arc_line, duration_column},
          field{minor_arc_line, rate_column}, field{minor_arc_line, duration_column}}) {
        if (range.first == range.end)
            return std::nullopt;
        range = narrowed(range, f, target, population);
    }
    if (range.first == range.end)
        return std::nullopt;
    // Each field alone prints right anywhere in the overlap; the whole plan
    // printed once confirms it, along with the straight run's line.
    const double speed_limit = speed_at(range.negative, roundest(range.first, range.end));
    const std::string expected = line_text(target[major_arc_line]) +
                                 line_text(target[minor_arc_line]) +
                                 line_text(target[straight_line]);
    if (!format_plan(build_plan(speed_limit, population)).starts_with(expected))
        return std::nullopt;
    return speed_limit;
}
