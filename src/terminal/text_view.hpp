// The plan as text: laid out for character cells no wider than the
// terminal, and no taller than leaves the legend on its screen.
#ifndef MOTION_PLAN_TEXT_VIEW_HPP
#define MOTION_PLAN_TEXT_VIEW_HPP

#include "page_text.hpp"
#include "plan.hpp"
#include "scene.hpp"
#include "spelling.hpp"

#include <optional>
#include <string>

// The plan's scene laid out for so many columns, the drawing at most so
// many rows tall where the screen's rows are known, in a character set,
// or nothing when some place on the path is out of the range of doubles.
std::optional<scene> view_scene(const motion_plan_lines& plan, int columns,
                                std::optional<int> screen_rows, character_set set);

// The plan's drawing and legend in so many columns, the drawing at most
// so many rows tall where the screen's rows are known, or nothing when
// some place on the path is out of the range of doubles.
std::optional<std::string> view_plan(const motion_plan_lines& plan, int columns,
                                     std::optional<int> screen_rows, const text_style& style);

#endif
