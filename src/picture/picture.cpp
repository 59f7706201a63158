// The picture: reads the population back once, lays the plan out as a
// scene, times its play where it plays, and writes the scene as one page.
#include "picture.hpp"
#include "layout.hpp"
#include "page.hpp"
#include "picture_medium.hpp"
#include "play.hpp"
#include "read_back.hpp"

picture draw_plan(const motion_plan_lines& plan, std::optional<double> playing)
{
    std::optional<scene> s = lay_out(plan, read_population(plan), picture_medium);
    if (!s)
        return {{}, "the path is too large to draw"};
    if (playing)
        s->play = play_of(plan, *playing);
    return {page_svg(*s), {}};
}
