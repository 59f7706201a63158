// The plan's arithmetic and its text: what motion_plan prints.
#ifndef MOTION_PLAN_PLAN_HPP
#define MOTION_PLAN_PLAN_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

// One line of the plan: drive at speed while the heading changes at
// turn_rate, for duration.
struct plan_segment {
    double speed;
    double turn_rate;
    double duration;
};

// The encoding.  The first arc turns one radian more than the population
// holds whole major steps, the second one more than the rest holds whole
// minor steps, and the straight run lasts what is left, in thousandths.
inline constexpr std::int32_t major_step = 25000;
inline constexpr std::int32_t minor_step = 8000;
inline constexpr double residue_unit = 0.001;

// The fixed turn on the spot that follows the encoded lines.
inline constexpr double spot_turn_rate = 0.1;
inline constexpr double spot_turn_duration = 20.0;

// Which line of a printed plan is which.
inline constexpr std::size_t major_arc_line = 0;
inline constexpr std::size_t minor_arc_line = 1;
inline constexpr std::size_t straight_line = 2;
inline constexpr std::size_t spot_turn_line = 3;
inline constexpr std::size_t end_line = 4;

// What one line does: whether the robot leaves its spot (otherwise it at
// most turns on it), the signed length it drives, negative backwards, and
// the angle it turns through, counter-clockwise when positive.
bool moves(const plan_segment& motion);
double run_length(const plan_segment& motion);
double sweep(const plan_segment& motion);

// Whether a line turns without leaving its spot, and whether it moves or
// turns at all.
bool turns_on_the_spot(const plan_segment& motion);
bool moves_or_turns(const plan_segment& motion);

// A whole turn, in radians.
inline constexpr double two_pi = 2 * std::numbers::pi;

// One value for each line of a plan, in the plan's order.
template <class value> using per_line = std::array<value, 5>;

// A whole plan as motion_plan prints it: four motions and the all-zero end.
using motion_plan_lines = per_line<plan_segment>;

// The whole radians of each arc and the thousandths of the straight run
// that a population is written as.
struct encoded_counts {
    std::int32_t major;
    std::int32_t minor;
    std::int32_t residue;
};

encoded_counts arc_counts(std::int32_t population);

// The radius of both arcs: the population's cube root, plus one.
double arc_radius(std::int32_t population);

// The two arcs and the straight run that write population into the path.
std::array<plan_segment, 3> build_plan(double speed_limit, std::int32_t population);

// One field as the plan's lines print it: "%f", six decimals.
std::string format_field(double value);

// A number as a plan's field may be written: all of text, as C's strtod
// reads it (decimal, exponent, hexadecimal, inf and nan), with a MINUS SIGN
// (U+2212), as a manual page may show one, taken for '-'; or nothing.
std::optional<double> read_field(std::string_view text);

// The five plan lines, each ending in a newline: the three segments, then
// the fixed turn on the spot and the all-zero end line.
std::string format_plan(const std::array<plan_segment, 3>& segments);

#endif
