// The picture: reads the population back once, lays the plan out as a
// scene and writes the scene as one page.
#include "picture.hpp"
#include "layout.hpp"
#include "page.hpp"
#include "read_back.hpp"

picture draw_plan(const motion_plan_lines& plan, std::optional<double> playing)
{
    const std::optional<scene> s = lay_out(plan, read_population(plan));
    if (!s)
        return {{}, "the path is too large to draw"};
    return {page_svg(*s, plan, playing), {}};
}
