// The plan's arithmetic and its text: the encoder that motion_plan runs,
// and the printing and reading of a plan's fields.
#include "plan.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The nearest double to one third; spelled out because the path's radius is
// defined by this exact exponent through the general power function.
constexpr double one_third = 0.3333333333333333;

// "%f" writes every digit of the integral part, over 300 of them for the
// largest doubles, so text that outgrows the buffer is formatted again at
// its full length rather than cut.  print is snprintf with its format and
// values bound.
template <class Print> void append_printed(std::string& text, Print print)
{
    char buffer[128];
    const auto length = static_cast<std::size_t>(print(buffer, sizeof buffer));
    if (length < sizeof buffer) {
        text.append(buffer, length);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + length + 1);
    print(text.data() + start, length + 1);
    text.pop_back();
}

// One pass for the whole line, not one per field: this is the dialogue's
// own output.
void append_segment(std::string& text, const plan_segment& segment)
{
    append_printed(text, [&segment](char* line, std::size_t size) {
        return std::snprintf(line, size, "%f %f %f\n", segment.speed, segment.turn_rate,
                             segment.duration);
    });
}

} // namespace

encoded_counts arc_counts(std::int32_t population)
{
    // Integer division truncates toward zero, so a negative population
    // still gives counts of at most 1 and a residue of its own sign.
    const std::int32_t remainder = population % major_step;
    return {population / major_step + 1, remainder / minor_step + 1, remainder % minor_step};
}

double arc_radius(std::int32_t population)
{
    return std::pow(static_cast<double>(population), one_third) + 1.0;
}

std::array<plan_segment, 3> build_plan(double speed_limit, std::int32_t population)
{
    const double cruise_speed = speed_limit * 0.75;
    const encoded_counts counts = arc_counts(population);
    const double radius = arc_radius(population);

    // The turn rate is taken from the rounded duration, not as speed over
    // radius, so that rate times duration gives the count back.
    const double major_duration = (counts.major * radius) / cruise_speed;
    const plan_segment major_arc{cruise_speed, counts.major / major_duration, major_duration};

    const double minor_duration = (counts.minor * radius) / cruise_speed;
    // Negating the quotient, not the count, keeps a zero rate as -0.
    const plan_segment minor_arc{cruise_speed, -(counts.minor / minor_duration), minor_duration};

    const plan_segment straight_run{cruise_speed, 0.0, counts.residue * residue_unit};

    return {major_arc, minor_arc, straight_run};
}

std::string format_field(double value)
{
    std::string text;
    append_printed(text, [value](char* field, std::size_t size) {
        return std::snprintf(field, size, "%f", value);
    });
    return text;
}

std::optional<double> read_field(std::string_view text)
{
    std::string ascii; // also terminated, as strtod wants
    for (std::size_t i = 0; i < text.size(); ++i) {
        constexpr std::string_view minus_sign = "\u2212";
        if (text.substr(i).starts_with(minus_sign)) {
            ascii += '-';
            i += minus_sign.size() - 1;
            continue;
        }
        ascii += text[i];
    }
    // strtod would skip white space before the number; a field has none.
    if (ascii.empty() ||
        std::string_view(" \t\n\v\f\r").find(ascii.front()) != std::string_view::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(ascii.c_str(), &end);
    if (end != ascii.c_str() + ascii.size())
        return std::nullopt;
    return value;
}

std::string format_plan(const std::array<plan_segment, 3>& segments)
{
    std::string text;
    for (const plan_segment& segment : segments)
        append_segment(text, segment);
    // Constant values, so the line's length is known and cannot outgrow this.
    char turn_on_the_spot[32];
    (void)std::snprintf(turn_on_the_spot, sizeof turn_on_the_spot, "0 %f %f\n", spot_turn_rate,
                        spot_turn_duration);
    text += turn_on_the_spot;
    text += "0 0 0\n";
    return text;
}

bool moves(const plan_segment& motion)
{
    return motion.speed != 0 && motion.duration != 0;
}

bool turns_on_the_spot(const plan_segment& motion)
{
    return !moves(motion) && sweep(motion) != 0;
}

bool moves_or_turns(const plan_segment& motion)
{
    return moves(motion) || sweep(motion) != 0;
}

double run_length(const plan_segment& motion)
{
    return motion.speed * motion.duration;
}

double sweep(const plan_segment& motion)
{
    return motion.turn_rate * motion.duration;
}
