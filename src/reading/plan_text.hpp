// Reading plan text: the five lines motion_plan prints, alone or inside its
// whole dialogue, into numbers, or a message naming what is wrong.
#ifndef MOTION_PLAN_PLAN_TEXT_HPP
#define MOTION_PLAN_PLAN_TEXT_HPP

#include "plan.hpp"

#include <string>
#include <string_view>

// The plan read from text, or why the text is not a plan
// ("line 2: expected 3 fields, found 2"); error is empty on success.
struct plan_reading {
    motion_plan_lines plan;
    std::string error;
};

// Accepts the five plan lines alone, motion_plan's whole output, or a
// terminal session with it, copied whole: a shell command line that runs
// motion_plan and the shell's next prompt, the prompts with the answers
// typed after them, and the closing message with the key typed after it,
// are skipped, and so are a byte-order mark at the start and blanks at the
// start of a line.  Lines end in LF or CR LF; a MINUS SIGN (U+2212) in a
// field is a minus.  Messages number lines as the text does.  Every value
// must be finite.
plan_reading read_plan(std::string_view text);

#endif
