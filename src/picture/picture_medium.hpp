// The picture's medium: words in DejaVu Sans at 14 pixels, measured by
// the font's advances, and the marks' sizes, clearances and promised
// distances in pixels.
#ifndef MOTION_PLAN_PICTURE_MEDIUM_HPP
#define MOTION_PLAN_PICTURE_MEDIUM_HPP

#include "lettering.hpp"
#include "medium.hpp"
#include "screen.hpp"

inline constexpr medium picture_medium = {
    800,
    560,
    words_width,
    12,
    4,
    5,
    8,
    28,
    4,
    9,
    9,
    6,
    2,
    5,
    4,
    1.5,
    3.5,
    // Words keep a letter's width from a number's disc, so that the digit
    // and the words do not read as one ("4end").
    {{
        //  arrow bar label number
        {{4, 4, 3, 3}}, // arrow
        {{4, 4, 3, 3}}, // bar
        {{3, 3, 2, 6}}, // label
        {{3, 3, 6, 2}}, // number
    }},
    3,
    12,
    60,
    {{
        {margin + 8, margin + 20, "start"},
        {margin + 78, margin + 90, "end"},
        {margin + 138, margin + 164, "final heading"},
        {margin + 273, margin + 295, "turn on the spot"},
    }},
};

#endif
