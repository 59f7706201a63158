// The picture's medium: words in DejaVu Sans at 14 pixels, measured by
// the font's advances, and the marks' sizes, clearances and promised
// distances in pixels.
#ifndef MOTION_PLAN_PICTURE_MEDIUM_HPP
#define MOTION_PLAN_PICTURE_MEDIUM_HPP

#include "lettering.hpp"
#include "medium.hpp"
#include "screen.hpp"

#include <cmath>

inline constexpr medium picture_medium = {
    .drawing_width = 800,
    .tallest_drawing = 560,
    .page_width = 800,
    .legend_width = HUGE_VAL,
    .inset_width = 240,
    .inset_height = 180,
    .seen_length = 28,
    .seen_span = 16,
    .least_seen = least_seen,
    .retraced = 2.5,
    .side_step = 5,
    .side_step_up = 5,
    .words_width = words_width,
    .words_above = 12,
    .words_below = 4,
    .digit_drop = 5,
    .bar_words_rise = 8,
    .inset_strip = 28,
    .inset_bar_above_foot = 4,
    .inset_name_above_foot = 9,
    .frames_apart = 4,
    .frame_side = 0,
    .number_radius = 9,
    .start_ring_radius = 6,
    .start_ring_width = 2,
    .end_dot_radius = 5,
    .inset_ring_radius = 4,
    .inset_ring_width = 1.5,
    .inset_dot_radius = 3.5,
    // Words keep a letter's width from a number's disc, so that the digit
    // and the words do not read as one ("4end").
    .clearances = {{
        //  arrow bar label number
        {{4, 4, 3, 3}}, // arrow
        {{4, 4, 3, 3}}, // bar
        {{3, 3, 2, 6}}, // label
        {{3, 3, 6, 2}}, // number
    }},
    .leader_clearance = 3,
    .beside = 12,
    .longest_leader = 60,
    .key = {{
        {margin + 8, margin + 20, "start"},
        {margin + 78, margin + 90, "end"},
        {margin + 138, margin + 164, "final heading"},
        {margin + 273, margin + 295, "turn on the spot"},
    }},
};

#endif
