// The caption's words: what each plan line does and which population the
// plan encodes, with no say in where they go on the picture.
#ifndef MOTION_PLAN_CAPTION_HPP
#define MOTION_PLAN_CAPTION_HPP

#include "plan.hpp"
#include "read_back.hpp"

#include <array>
#include <string>
#include <vector>

struct caption_words {
    // "Line 1: ..." for each plan line.
    per_line<std::string> lines;
    // The population read back, in one or two sentences.
    std::vector<std::string> population;
};

// How the picture shows each line: at how many pixels to the unit, and
// whether no view shows it large enough to see: too small to draw, or
// drawn but small or covered where no inset was left for it.
struct lines_shown {
    per_line<double> scale;
    per_line<bool> too_small;
    per_line<bool> crowded;
};

// The caption of a plan as the picture shows it, with the populations
// read back from it.
caption_words caption_for(const motion_plan_lines& plan, const population_reading& reading,
                          const lines_shown& shown);

#endif
