// The outlines and advance widths of the characters the pictures write,
// in one font, so that words look and measure the same in every viewer.
#ifndef MOTION_PLAN_GLYPH_TABLE_HPP
#define MOTION_PLAN_GLYPH_TABLE_HPP

#include <span>

// A character's outline as SVG path data and its advance, in the font's
// units, y up from the baseline.
struct outline_glyph {
    char32_t code;
    int advance;
    const char* outline;
};

inline constexpr int units_per_em = 2048;

// Every glyph, by code: the missing-character box (code 0) first.
std::span<const outline_glyph> outline_glyphs();

#endif
