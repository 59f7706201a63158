// The caption's words: what each plan line does and which population the
// plan encodes, with no say in where they go on the picture.
#ifndef MOTION_PLAN_CAPTION_HPP
#define MOTION_PLAN_CAPTION_HPP

#include "plan.hpp"

#include <array>
#include <string>
#include <vector>

struct caption_words {
    // "Line 1: ..." for each plan line.
    std::array<std::string, 5> lines;
    // The population read back, in one or two sentences.
    std::vector<std::string> population;
};

// The caption of a plan, too_small saying which lines even the inset
// cannot show.
caption_words caption_for(const motion_plan_lines& plan, const std::array<bool, 5>& too_small);

#endif
