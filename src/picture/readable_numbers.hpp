// Numbers as the picture writes them for people: thousands grouped with
// thin spaces, powers of ten written out, and no more digits than matter.
#ifndef MOTION_PLAN_READABLE_NUMBERS_HPP
#define MOTION_PLAN_READABLE_NUMBERS_HPP

#include <cstdint>
#include <string>

// A value to so many significant digits, as people write it: thousands
// grouped with thin spaces from five digits on, and powers of ten written
// out ("7.5 × 10²⁹⁶") instead of C's exponents.
std::string readable(double value, int digits);

// An angle of a turn or more, in radians, as whole turns and the rest to
// so many significant digits: "2 turns and 0.306 rad", "1 turn".  A rest
// that would read as a whole turn is one: "10 000 turns", never "9999
// turns and 6.28 rad".
std::string turns_words(double radians, int digits);

// A whole number, its thousands grouped with thin spaces from five digits
// on: "2 147 483 647", but "7999".
std::string whole_number(std::int64_t value);

// A time of the plan's own to three significant digits, as a clock shows
// it: no exponents from a ten-thousandth to a million, so that its width
// hardly changes as it runs, thousands grouped above ten thousand, and ∞
// for a time too long for a double.
std::string three_digits(double value);

// The largest 1, 2 or 5 times a power of ten that is no longer than
// length: what a scale bar stands for.
double round_length(double length);

#endif
