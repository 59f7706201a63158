// Words in the pictures' one font: how wide a word is, and which glyph
// stands where along it, both from the font's own advance widths.
#ifndef MOTION_PLAN_LETTERING_HPP
#define MOTION_PLAN_LETTERING_HPP

#include <cstddef>
#include <string_view>
#include <vector>

// A glyph of a word: its place in the glyph table, and how far along the
// word it begins, in pixels.
struct placed_glyph {
    std::size_t glyph;
    double x;
};

// How wide words are on the picture, in pixels: the sum of their glyphs'
// advances at the font's size.
double words_width(std::string_view words);

// The glyphs of words, each where the advances before it place it.
std::vector<placed_glyph> glyphs_along(std::string_view words);

// A glyph's size on the picture: pixels per unit of the font's em square.
double pixels_per_unit();

#endif
