// The legend under the drawing: its rows, broken to the picture's width,
// and how wide the picture must be for them.
#ifndef MOTION_PLAN_LEGEND_HPP
#define MOTION_PLAN_LEGEND_HPP

#include "caption.hpp"
#include "geometry.hpp"
#include "plan.hpp"
#include "read_back.hpp"
#include "scene.hpp"

// The legend's rows below the drawing, whose words say what each line does
// as shown and which populations the reading found; the picture widens
// for them where it must, and its height ends below them.
void lay_out_legend(scene& s, const motion_plan_lines& plan, const population_reading& reading,
                    const lines_shown& shown, const medium& m);

// How wide the legend will want the picture, its words taken at the scale
// the path is likely drawn at, so that the drawing is that wide from the
// start, with the path in its middle.
double legend_guess(const traced_plan& traced, const motion_plan_lines& plan,
                    const population_reading& reading, const medium& m);

#endif
