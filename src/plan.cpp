#include "plan.hpp"

#include <cmath>
#include <cstdio>

namespace {

// The nearest double to one third; spelled out because the path's radius is
// defined by this exact exponent through the general power function.
constexpr double one_third = 0.3333333333333333;

// "%f" prints every digit of the integral part, over 300 for the largest
// doubles, so the text is sized by a first pass instead of a fixed buffer.
std::string format_real(double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%f", value);
    text.pop_back();
    return text;
}

std::string format_segment(const plan_segment& segment)
{
    return format_real(segment.speed) + ' ' + format_real(segment.turn_rate) + ' ' +
           format_real(segment.duration) + '\n';
}

} // namespace

std::array<plan_segment, 3> build_plan(double speed_limit, std::int32_t population)
{
    const double cruise_speed = speed_limit * 0.75;
    const std::int32_t major_count = population / 25000 + 1;
    const double arc_radius = std::pow(static_cast<double>(population), one_third) + 1.0;

    // The turn rate is taken from the rounded duration, not as speed over
    // radius, so that rate times duration gives the count back.
    const double major_duration = (major_count * arc_radius) / cruise_speed;
    const plan_segment major_arc{cruise_speed, major_count / major_duration, major_duration};

    const std::int32_t remainder = population % 25000;
    const std::int32_t minor_count = remainder / 8000 + 1;
    const double minor_duration = (minor_count * arc_radius) / cruise_speed;
    // Negating the quotient, not the count, keeps a zero rate as -0.
    const plan_segment minor_arc{cruise_speed, -(minor_count / minor_duration), minor_duration};

    const std::int32_t residue = remainder % 8000;
    const plan_segment straight_run{cruise_speed, 0.0, residue * 0.001};

    return {major_arc, minor_arc, straight_run};
}

std::string format_plan(const std::array<plan_segment, 3>& segments)
{
    std::string text;
    for (const plan_segment& segment : segments)
        text += format_segment(segment);
    text += "0 " + format_real(0.1) + ' ' + format_real(20.0) + '\n';
    text += "0 0 0\n";
    return text;
}
