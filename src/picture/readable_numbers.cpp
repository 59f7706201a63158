// Numbers as the picture writes them for people: one place for the thin
// spaces, the raised exponents and the digits kept.
#include "readable_numbers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

namespace {

// Lets fmt or std::to_string round and print a number, then rearranges the characters for display.
// Plain digits go through grouped and exponents through power_of_ten, while turns_words builds its
// text on readable. round_length stands apart and returns a number. No state is kept between
// calls.
constexpr std::string_view thin_space = "\u2009";

// The integral digits of a number, grouped in threes from five digits on,
// as "13 671" (thin spaces); "1291" stays whole.
std::string grouped(std::string_view number)
{
    const std::size_t sign = number.starts_with('-') ? 1 : 0;
    // Without a point, find returns npos, so the minimum makes the whole string integral.
    const std::size_t end = std::min(number.find('.'), number.size());
    if (end - sign < 5)
        return std::string(number);
    std::string spaced(number.substr(0, sign));
    // A space goes in where a multiple of three digits remains: in 13671, before the 6, with three
    // left.
    for (std::size_t i = sign; i < end; ++i) {
        if (i > sign && (end - i) % 3 == 0)
            spaced += thin_space;
        spaced += number[i];
    }
    return spaced + std::string(number.substr(end));
}

// "10" and a power written as raised digits, "10⁻⁵".
std::string power_of_ten(int power)
{
    static constexpr std::array<std::string_view, 10> digits = {
        "\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string written = power < 0 ? "10\u207b" : "10";
    for (const char digit : std::to_string(std::abs(power)))
        written += digits[static_cast<std::size_t>(digit - '0')];
    return written;
}

} // namespace

std::string readable(double value, int digits)
{
    // The g format turns to an exponent once the rounded value needs more integral digits than
    // asked for: 13671 to 3 digits is 1.37e+04.
    const std::string written = fmt::format("{:.{}g}", value, digits);
    const std::size_t e = written.find('e');
    if (e == std::string::npos)
        return grouped(written);
    const std::string mantissa = written.substr(0, e);
    const std::string power = power_of_ten(std::stoi(written.substr(e + 1)));
    if (mantissa == "1" || mantissa == "-1")
        return mantissa == "1" ? power : "-" + power;
    return mantissa + " \u00d7 " + power;
}

std::string turns_words(double radians, int digits)
{
    const double turn = 2 * std::numbers::pi;
    double turns = std::floor(radians / turn);
    const double rest = radians - turns * turn;
    std::string rest_words = readable(rest, digits);
    // Comparing the words, not the values, catches a rest that rounds up: 6.2831 to 3 digits reads
    // 6.28, as a whole turn does.
    if (rest_words == readable(turn, digits)) {
        turns += 1;
        rest_words.clear();
    }
    return fmt::format("{} turn{}{}", readable(turns, 16), turns == 1 ? "" : "s",
                       rest > 0 && !rest_words.empty() ? " and " + rest_words + " rad" : "");
}

std::string whole_number(std::int64_t value)
{
    return grouped(std::to_string(value));
}

std::string three_digits(double value)
{
    if (!std::isfinite(value))
        return "\u221e";
    if (value == 0)
        return "0";
    // Rounding comes before the exponent is read, so 9.999 becomes 1.00e+01 and prints as 10.0.
    const std::string scientific = fmt::format("{:.2e}", value);
    const std::size_t e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    // Skips the point at index 1, which relies on value not being negative.
    const std::string digits = scientific.substr(0, 1) + scientific.substr(2, 2);
    if (exponent < -4 || exponent > 5)
        return scientific.substr(0, e) + " \u00d7 " + power_of_ten(exponent);
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (exponent < 2)
        return digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
               digits.substr(static_cast<std::size_t>(exponent) + 1);
    // Zeros fill the places past three digits: 13671 gives 137 and two zeros, grouped as 13 700.
    return grouped(digits + std::string(static_cast<std::size_t>(exponent) - 2, '0'));
}

double round_length(double length)
{
    // length must be above zero for the logarithm; 37 gives power 10 and step 2, so 20.
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    const double step = length >= 5 * power ? 5 : length >= 2 * power ? 2 : 1;
    return step * power;
}
